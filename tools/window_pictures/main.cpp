// Saves pictures of the cloning program's windows for the documentation: the main window on the
// overview, messages and channel sheets (also with a refused entry), the character editor, the
// text entry and the clone progress window.
//   xvfb-run -a build/bin/klr52m-window-pictures docs/screenshots
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/app_session.h"
#include "gui/char_editor.h"
#include "gui/clone_progress.h"
#include "gui/main_window.h"
#include "gui/text_entry.h"
#include "gui/tree.h"
#include "link/clone_manager.h"
#include "link/time_left.h"
#include "platform/ui_services.h"
#include "sheets/cell_obj.h"
#include "sheets/sheet.h"
#include "shell/controller.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Answers No, so closing the window saves nothing.
class NoUi : public UiServices {
public:
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
        return MsgAnswer::No;
    }
    void ShowFatal(const std::string&, const std::string& text) override {
        std::fprintf(stderr, "window_pictures: %s\n", text.c_str());
    }
};

bool Save(QWidget& w, const std::string& folder, const char* name) {
    QTest::qWait(100);
    const std::string path = folder + "/" + name;
    if (!w.grab().save(QString::fromStdString(path))) {
        std::fprintf(stderr, "window_pictures: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

int Pictures(const std::string& folder, const std::string& sample) {
    NoUi ui;
    SetUi(&ui);
    // Settings the session saves as it closes stay out of the pictures' folder.
    QTemporaryDir settings;
    const std::string runtime = settings.filePath("settings.ini").toStdString();
    AppSession::Options options;
    options.settingsPath = runtime;
    options.ownMessageBoxes = false;
    AppSession session(QSize(1280, 900), options);
    session.Start();
    cuiMainWindow& window = session.Window();
    window.resize(1000, 640);
    if (!session.Main().OpenFile(sample)) {
        std::fprintf(stderr, "window_pictures: cannot open %s\n", sample.c_str());
        return 1;
    }
    // A page chosen in the tree, pictured once it is open and laid out.
    auto page = [&](const std::string& sheet, const char* name) {
        cuiTree* tree = window.Tree();
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const cmcCellObj* cell = tree->CellOf(*it);
            if (cell && cell->parameter && *cell->parameter == sheet) tree->setCurrentItem(*it);
        }
        for (int i = 0; i < 300 && session.Main().SheetName() != sheet; ++i) QTest::qWait(10);
        QTest::qWait(50);
        return session.Main().SheetName() == sheet && Save(window, folder, name);
    };
    bool ok = page("GI_Sheet_Overview", "main_window_overview.png");
    ok = page("GI_Sheet_Messages", "main_window_messages.png") && ok;
    ok = page("GI_Sheet_Conv", "main_window_channels.png") && ok;

    // A frequency outside the band is kept and marked; a text that is no frequency is refused
    // and the status line says why.
    cuiSheet& channels = *session.Main().Sheet();
    auto type = [&channels](int index, const std::string& text) {
        for (int row = 0; row < channels.RowCount(); ++row)
            for (int col = 0; col < channels.ColCount(); ++col)
                if (channels.Cell(col, row).id == CL_PersConv_FreqRx &&
                    channels.Cell(col, row).index == index)
                    channels.InputLoop(col, row, 0, 0, &text);
    };
    type(4, "999.5");
    type(5, "4x6.1");
    ok = Save(window, folder, "main_window_input_note.png") && ok;

    cmcCellObj cell;
    cell.id = CL_Comm_OpeningText;
    cmcCellCapsule request;
    request.cell = &cell;
    std::vector<std::uint8_t> dots(152, 0);
    const char* glyph[] = {"00011000", "00100100", "01000010", "01000010",
                           "01111110", "01000010", "01000010"};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 8; ++x) dots[static_cast<size_t>((y + 6) * 8 + x)] = glyph[y][x] == '1';
    cuiCEdit editor(nullptr, request, 12, 8, 19, dots, session.Texts(), nullptr);
    editor.show();
    ok = Save(editor, folder, "character_editor.png") && ok;
    editor.close();

    cuiFText text(nullptr, request, session.Texts(), "Caf\u00e9 \u00d1u", true, nullptr,
                  session.Main().MainImage);
    text.show();
    ok = Save(text, folder, "text_entry.png") && ok;
    text.Cancel();

    cuiCloneProgress progress(nullptr);
    progress.show();
    progress.Strip().SetFilled(indCloneMan::FilledCells(300, 504));
    progress.SetTimeLeft(QString::fromStdString(
        FormatText(session.Texts().GetText("GI_Clone_TimeLeft", 0), MinutesSeconds(4))));
    ok = Save(progress, folder, "clone_progress.png") && ok;
    progress.close();

    window.close();
    SetUi(nullptr);
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace klr

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: klr52m-window-pictures FOLDER [SAMPLE.hcf]\n");
        return 64;
    }
    QApplication app(argc, argv);
    const std::string sample = argc > 2 ? argv[2] : std::string(KLR_SOURCE_DIR) + "/docs/samples/demo.hcf";
    return klr::Pictures(argv[1], sample);
}
