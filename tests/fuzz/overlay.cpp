// The overlay store with sheet and cell definitions, outlines and selection lists, on arbitrary
// overlay text: every entry the input names is looked up, built as a sheet and laid out, read as
// an outline and as a selection list. An overlay error is a clean end; a crash, a hang or
// undefined behaviour is a fault.
#include <set>
#include <sstream>

#include "sheets/outline.h"
#include "sheets/selection_list.h"
#include "sheets/sheet.h"
#include "tests/fuzz/fuzz_support.h"
#include "texts/overlay_texts.h"

using namespace klr;

namespace {

// The names the input defines, by the suffix that says what they are.
std::set<std::string> Names(const std::string& text, const std::string& suffix) {
    std::set<std::string> names;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && names.size() < 8;) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > suffix.size() + 1 && line[0] == '#' &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            names.insert(line.substr(1, line.size() - 1 - suffix.size()));
        }
    }
    return names;
}

template <typename Work>
void Guarded(Work work) {
    try {
        work();
    } catch (const fuzz::FatalStop&) {
        // An overlay error or a missing entry: the program would stop with its message.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    const std::string text(reinterpret_cast<const char*>(data), size);
    cmcGTex texts(fuzz::InputFile(data, size, ".ovl"));
    cmcGTex::SetCurrent(&texts);
    for (const std::string& name : Names(text, "_Cells")) {
        Guarded([&] {
            cuiSheet sheet(nullptr, 0, 0, texts, name);
            sheet.Show();
            for (int r = 0; r < sheet.RowCount(); ++r) {
                for (int c = 0; c < sheet.ColCount(); ++c) (void)sheet.Cell(c, r).Caption();
            }
            // Laid out as a page on paper, in a narrow window and in a wide one.
            sheet.FitTexts(0, false);
            sheet.FitTexts(40, true);
            sheet.FitTexts(4000, true);
        });
        Guarded([&] {
            for (const SelectionValue& v : ReadSelectionList(texts, name)) {
                (void)SelectionText(texts, name, v.value);
                (void)SelectionStep(texts, name, v.value, v.line % 2 == 0);
            }
        });
    }
    for (const std::string& name : Names(text, "_Body")) {
        for (OutlineKind kind : {OutlineKind::Tree, OutlineKind::Menu, OutlineKind::ToolBar}) {
            Guarded([&] {
                cmcOutline outline(texts, name, kind);
                if (kind == OutlineKind::Tree) outline.FilterTree(true, false);
            });
        }
    }
    Guarded([&] { (void)texts.GetWholeText("GI_Sys_AppTitle"); });
    cmcGTex::SetCurrent(nullptr);
    return 0;
}
