// klr52m-widgets-demo: the tree, menu, toolbar and a channel sheet built from a small built-in
// overlay with a stand-in handler, for looking at the widgets without a radio model.
//   klr52m-widgets-demo                 shows the window
//   klr52m-widgets-demo --list FILE     opens a selection list, saves the screen to FILE, quits
//   klr52m-widgets-demo --menu FILE     opens a context menu, saves the screen to FILE, quits
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "gui/flector.h"
#include "gui/image_list.h"
#include "gui/menu.h"
#include "gui/sheet_view.h"
#include "gui/tool_bar.h"
#include "gui/tree.h"
#include "sheets/cell_handler.h"
#include "sheets/selection_list.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Overlay text that WriteOverlay puts in a temporary file for cmcGTex to load. Each section starts
// at a line beginning with '#' and runs to the next one. main builds its widgets from the
// GI_Tree_Demo, GI_Menu_Demo, GI_ToolBar_Demo and CH sections, and DemoHandler uses
// GI_Sheet_Sel_Width. The %-named ids in the CH cells are the ones DemoHandler::Text switches on.
const char* const kOverlay =
    "#GI_Sys_TreeChangeDelay\n100\n"
    "#GI_Tree_Demo_BasicCell\n{(ImageIndex=2)}\n"
    "#GI_Tree_Demo_Body\n"
    "+{(%CallSheet)(ImageIndex=0)}TR-R52M\n"
    " +{(%CallSheet)(ImageIndex=1)}Personal\n"
    "  +{(%CallSheet:CH)}Conventional channels\n"
    "  +{(%CallSheet:X1)(ImageIndex=3)}Messages\n"
    " +{(%CallSheet)(ImageIndex=1)}Network\n"
    "  +{(%CallSheet:X2)}Hunt channels\n"
    "#GI_Menu_Demo_BasicCell\n\n"
    "#GI_Menu_Demo_Body\n"
    "+&File\n"
    " +{(%CL_Menu_File_New:Ctrl+N)}&New\n"
    " +{(%CL_Menu_File_Open:Ctrl+O)}&Open...\n"
    " +{(%CL_Menu_File_Save:Ctrl+S)}&Save\n"
    "+&Clone\n"
    " +{(%CL_Menu_Clone_Read)}&Read from radio\n"
    "#GI_ToolBar_Demo_BasicCell\n\n"
    "#GI_ToolBar_Demo_Body\n"
    "{(%CL_Menu_File_New)(ImageIndex=0)}New\n"
    "{(%CL_Menu_File_Open)(ImageIndex=1)}Open\n"
    "{(%CL_Menu_File_Save)(ImageIndex=2)}Save\n"
    "-\n"
    "{(%CL_Menu_Clone_Read)(ImageIndex=7)}Read\n"
    "{(%CL_Menu_Clone_Write)(ImageIndex=8)}Write\n"
    "#CellModel_Freq\nSW>-(PopupMenu=GI_PMenu_Demo)\n"
    "#CellModel_Choice\nSW^-(PopupMenu=GI_PMenu_Demo)\n"
    "#CH_Style\n(TitleString=Conventional channels)(FixedRows=1)(FixedCols=1)\n"
    "#CH_BasicCell\n{<-B(Font=DEFAULT_CHARSET,DejaVu Sans,clWindowText,-12,,,fpDefault)}\n"
    "#CH_Cells\n"
    "{^WH(Color=clBtnFace)}No.|{^WH(Color=clBtnFace)}Receive\\nMHz|{^WH(Color=clBtnFace)}Transmit\\nMHz|"
    "{^W(Color=clBtnFace)}Width|{^W(Color=clBtnFace)}Rx tone|{^W(Color=clBtnFace)}Power|"
    "{^W(Color=clBtnFace)}Name|{+(Color=clBtnFace)}\n"
    ":(LoopFrom 16)\n"
    "{(@ch0++)>WH(Color=clBtnFace)}\\(@ch0+0)|"
    "{($Freq)(%CT_Conv.CL_PersConv_FreqRx[@ch0])}000.00000|"
    "{($Freq)(%CT_Conv.CL_PersConv_FreqTx[@ch0])}000.00000|"
    "{($Choice)(%CT_Conv.CL_PersConv_Nar[@ch0])}Narrow__|"
    "{($Choice)(%CT_Conv.CL_PersConv_ToneRx[@ch0])}D023N__|"
    "{($Choice)(%CT_Conv.CL_PersConv_RfPower[@ch0])}High__|"
    "{S<W(%CT_Conv.CL_Comm_OpeningText[@ch0])(PopupMenu=GI_PMenu_Demo)}MMMMMMMMMM|{T}\n"
    ":(LoopTo)\n"
    "#GI_Sheet_Sel_Width_Style\n\n"
    "#GI_Sheet_Sel_Width_BasicCell\n{WH(Font=DEFAULT_CHARSET,DejaVu Sans,clWindowText,-12,,,fpDefault)}\n"
    "#GI_Sheet_Sel_Width_Cells\n"
    "{S(%Flex0[0]:Wide)}Wide (25 kHz)\n"
    "{S(%Flex0[1]:Narrow)}Narrow (12.5 kHz)\n"
    "#GI_PMenu_Demo_BasicCell\n\n"
    "#GI_PMenu_Demo_Body\n"
    "+{(%CL_PMenu_Edit)}&Edit\tEnter\n"
    "+-\n"
    "+{(%CL_PMenu_Copy)}&Copy\tCtrl+C\n"
    "+{(%CL_PMenu_Paste)}&Paste\tCtrl+V\n"
    "+-\n"
    "+{(%CL_PMenu_CarryUp)}Carry &up\tCtrl+Up\n"
    "+{(%CL_PMenu_CarryDown)}Carry &down\tCtrl+Down\n"
    "+-\n"
    "+{(%CL_PMenu_Insert)}&Insert\tIns\n"
    "+{(%CL_PMenu_Delete)}De&lete\tDel\n"
    "+{(%CL_PMenu_TxInh)}&Tx inhibit\n"
    "#End_Of_Ovl\n";

// Stand-in handler: channel-like texts, the width list, text editing, menu states.
class DemoHandler : public CellHandler {
public:
    // Only a reference is kept, so the texts must outlive the handler; main declares them before
    // it.
    explicit DemoHandler(cmcGTex& texts) : texts_(texts) {}

    // The order of checks matters: canvas (painting) requests first, then non-interactive state
    // queries, then a pick from a list, a finished text edit, Enter on a width cell, and last a
    // key that opens the editor.
    HandleResult Handle(cmcCellCapsule& rq, bool interactive) override {
        cmcCellObj& cell = *rq.cell;
        const int i = cell.index;
        // Painting only fetches the text; the warning mark goes on the same row-3 tone cell that
        // Text shows as "---".
        if (rq.canvas) {
            rq.outText = Text(cell);
            rq.warning = cell.id == CL_PersConv_ToneRx && i == 3;
            return HandleResult::None;
        }
        // State queries only add the disabled bit and never clear it. Paste is always disabled,
        // and Carry up is disabled when the menu's owner cell has index 1.
        if (!interactive) {
            if (cell.id == CL_PMenu_Paste) cell.state |= kStateDisabled;
            if (cell.id == CL_PMenu_CarryUp && rq.owner && rq.owner->cell && rq.owner->cell->index == 1) {
                cell.state |= kStateDisabled;
            }
            return HandleResult::None;
        }
        // The owner is the chosen list entry, so its index becomes this row's width. For example,
        // picking the second entry stores 1, and Text then shows that entry's caption.
        if (rq.inputMode == InputMode::Pick && rq.owner && rq.owner->cell) {
            width_[i] = rq.owner->cell->index;
            if (rq.repaint) rq.repaint(rq, kRepaintSameIdIndex);
            return HandleResult::None;
        }
        // The edited text is stored per (id, index) pair, so Text returns it ahead of any computed
        // value for that cell.
        if (rq.inputMode == InputMode::Text) {
            edited_[{cell.id, i}] = rq.inText;
            if (rq.repaint) rq.repaint(rq, kRepaintSameIdIndex);
            return HandleResult::None;
        }
        // width_[i] inserts 0 for a row not yet picked, so the list first opens on its first
        // entry. Handled keeps the editor from opening as well.
        if (cell.id == CL_PersConv_Nar && rq.key == RK_Enter) {
            cuiFlector::Open(rq, texts_, "GI_Sheet_Sel_Width", width_[i], this);
            return HandleResult::Handled;
        }
        // Enter edits the current text with all of it selected. A printable ASCII key starts a new
        // text of just that character with the caret after it: 'A' gives outText "A", selStart 1,
        // selLength 0.
        if (rq.key == RK_Enter || (rq.key >= 32 && rq.key <= 126)) {
            rq.outText = rq.key == RK_Enter ? Text(cell) : std::string(1, static_cast<char>(rq.key));
            rq.selStart = rq.key == RK_Enter ? 0 : 1;
            rq.selLength = rq.key == RK_Enter ? static_cast<int>(rq.outText.size()) : 0;
            return HandleResult::OpenEditor;
        }
        return HandleResult::None;
    }

private:
    // A stored edit takes priority over the values made up from the row index.
    std::string Text(const cmcCellObj& cell) {
        const int i = cell.index;
        auto edited = edited_.find({cell.id, i});
        if (edited != edited_.end()) return edited->second;
        char buffer[32];
        switch (cell.id) {
        // Flex0 cells are the selection list's own entries: the parameter if there is one,
        // otherwise the caption.
        case Flex0: return cell.parameter ? *cell.parameter : cell.Caption();
        case CL_PersConv_FreqRx:
            // Row i counts up in 12.5 kHz steps: i = 2 gives "440.03750", and the transmit value
            // is 5 MHz higher.
            std::snprintf(buffer, sizeof buffer, "%.5f", 440.0125 + 0.0125 * i);
            return buffer;
        case CL_PersConv_FreqTx:
            std::snprintf(buffer, sizeof buffer, "%.5f", 445.0125 + 0.0125 * i);
            return buffer;
        // "---" is shown if SelectionText has nothing for the stored index.
        case CL_PersConv_Nar: return SelectionText(texts_, "GI_Sheet_Sel_Width", width_[i]).value_or("---");
        case CL_PersConv_ToneRx: return i == 3 ? "---" : "D023N";
        // A non-zero remainder means High, so rows 0, 3, 6 and so on show Low.
        case CL_PersConv_RfPower: return i % 3 ? "High" : "Low";
        case CL_Comm_OpeningText: return "Site " + std::to_string(i);
        default: return {};
        }
    }

    cmcGTex& texts_;
    std::map<int, int> width_;
    std::map<std::pair<int, int>, std::string> edited_;
};

// mkstemp replaces the X's in pattern itself, so the returned string is the name of the file
// written. main unlinks it once the event loop ends.
std::string WriteOverlay() {
    char pattern[] = "/tmp/klr-widgets-demo-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) {
        const std::string text = kOverlay;
        (void)!write(fd, text.data(), text.size());
        close(fd);
    }
    return pattern;
}

// The window with the list or menu it opened, and nothing of the bare screen around them.
void SaveScreen(QWidget& window, const QString& file) {
    // The area is the union of the main window's frame and every visible top-level widget, which
    // takes in an open list or popup. It is cut to the screen and grabbed from window id 0,
    // meaning the whole screen.
    QScreen* screen = window.screen();
    QRect area = window.frameGeometry();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) area |= top->frameGeometry();
    area &= screen->geometry();
    QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    // A failed save is only reported on stderr; the program still quits normally.
    if (!shot.save(file)) std::fprintf(stderr, "could not save %s\n", file.toLocal8Bit().constData());
}

}  // namespace
}  // namespace klr

int main(int argc, char** argv) {
    using namespace klr;
    QApplication app(argc, argv);
    // The overlay must be written, loaded and made current before any widget below builds from it.
    const std::string path = WriteOverlay();
    cmcGTex texts(path);
    cmcGTex::SetCurrent(&texts);
    DemoHandler handler(texts);

    QMainWindow window;
    window.setWindowTitle("KLR52M widgets");
    cuiMenu menu(&window, window.menuBar(), texts, "GI_Menu_Demo", &handler);
    menu.Build();
    // Every widget below is created with a parent, so Qt's parent chain up to window owns and
    // deletes them.
    auto* central = new QWidget(&window);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new cuiToolBar(central, texts, "GI_ToolBar_Demo", &cuiImageList::ToolBar());
    bar->Build(&handler);
    column->addWidget(bar);
    auto* split = new QSplitter(central);
    auto* tree = new cuiTree(split, texts, "GI_Tree_Demo", &cuiImageList::Tree());
    tree->Build();
    tree->expandAll();
    tree->MarkWarnings({"CH"});
    auto* view = new cuiSheetView(split, nullptr, 0, 0, texts, "CH", &cuiImageList::Tree());
    view->Sheet().SetHandler(&handler);
    view->Show();
    split->addWidget(tree);
    split->addWidget(view);
    // The tree gets at least 190 pixels. The window width adds 30 to the tree and sheet widths.
    const int treeWidth = std::max(190, tree->WholeCaptionsWidth());
    split->setSizes({treeWidth, view->RequiredSize().width()});
    column->addWidget(split, 1);
    window.setCentralWidget(central);
    window.resize(treeWidth + 30 + view->RequiredSize().width(), 520);
    window.move(10, 10);
    window.show();
    window.activateWindow();
    // Focus goes to the grid so that keys, including the scripted Return, reach the sheet's
    // handler.
    view->Grid().setFocus();

    const QStringList args = app.arguments();
    // Scripted mode needs exactly two arguments after the program name; anything else just shows
    // the window.
    const bool list = args.size() == 3 && args[1] == "--list";
    const bool context = args.size() == 3 && args[1] == "--menu";
    if (list || context) {
        const QString file = args[2];
        // The first 400 ms delay lets the window show and lay out before a cell is chosen. In list
        // mode the Return reaches the handler as RK_Enter, which opens the selection list on a
        // width cell.
        QTimer::singleShot(400, [&, file] {
            cuiGrid& grid = view->Grid();
            if (list) {
                grid.SetCurrent(3, 3);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
                QApplication::sendEvent(&grid, &enter);
            } else {
                grid.SetCurrent(1, 2);
                // The context menu opens at the cell's centre, mapped to global screen
                // coordinates.
                view->OpenContextMenu(grid.viewport()->mapToGlobal(grid.CellRect(1, 2).center()));
            }
            // A second delay lets the list or menu appear before the grab. The lambdas capture
            // window and app by reference, which is valid because both live until exec returns.
            QTimer::singleShot(400, [&, file] {
                SaveScreen(window, file);
                app.quit();
            });
        });
    }
    // The overlay file is removed only after the event loop has ended, when nothing reads it any
    // more.
    const int rc = app.exec();
    unlink(path.c_str());
    return rc;
}
