// The page bench: installed overlay, initial file, sheet input as the grid sends it.
#include "tests/model/cells_page_bench.h"

#include <fstream>
#include <regex>

#include "image/clone_file.h"
#include "sheets/cell_names.h"
#include "tests/support/temp_dir.h"

namespace klr::test {

void FaultThrowingUi::ShowFatal(const std::string& title, const std::string& text) {
    throw FatalFault(title + ": " + text);
}

// Loads the overlay texts and makes them current, then reads the model's initial file into the
// template image. The file name is "KLR52M" plus an overlay text chosen by model. Any load error
// throws. The main image then starts as a copy of the template, so tests change only the main
// image.
PageBench::PageBench(int model) : texts(std::make_unique<cmcGTex>(BinDir() + "KLR52M.OVL")) {
    cmcGTex::SetCurrent(texts.get());
    app.ModelType = model;
    std::string name =
        "KLR52M" +
        texts->GetText(model == kModelCps ? "GI_App_InitialFile_CPS" : "GI_App_InitialFile_MPT", 0);
    cmcHcfFile file;
    file.SetImage(app.TemplateImage);
    file.SetModelCode(kModelCode);
    // Only an image whose map revision equals kMapRevision is accepted.
    file.SetMapRevCheck([](int revision) { return revision == kMapRevision; });
    if (file.LoadImage(BinDir() + name) != FileErr::None) throw std::runtime_error("cannot load " + name);
    app.MainImage.Assign(app.TemplateImage);
}

// Each call replaces the previous sheet. The sleep hook does nothing, so repeated keys never wait,
// and the grid is sized to the new page after it is shown.
void PageBench::Open(const std::string& name) {
    sheet = std::make_unique<cuiSheet>(nullptr, 0, 0, *texts, name);
    sheet->SetHandler(&handler);
    sheet->SetSleep([](int) {});
    sheet->Show(&grid);
    grid.SetSize(sheet->ColCount(), sheet->RowCount());
}

// Scans row by row and returns the first selectable cell with this id and index, so a
// non-selectable placement of the same cell is passed over.
std::pair<int, int> PageBench::Where(int id, int index) const {
    for (int r = 0; r < sheet->RowCount(); ++r) {
        for (int c = 0; c < sheet->ColCount(); ++c) {
            const cmcCellObj& cell = sheet->Cell(c, r);
            if (cell.id == id && cell.index == index && cell.Selectable()) return {c, r};
        }
    }
    throw std::runtime_error(sheet->Name() + " has no " + std::string(CellName(id)) + "[" +
                             std::to_string(index) + "]");
}

// The text must not be empty, since at(0) throws on it. For "250" the key '2' opens the editor,
// whose text is then replaced by "250" before Enter commits it.
void PageBench::Type(int id, int index, const std::string& text) {
    auto [c, r] = Where(id, index);
    if (!sheet->SelectWithTail(c, r)) throw std::runtime_error("cannot select " + std::string(CellName(id)));
    // The cast keeps characters above 127 from becoming negative key codes.
    sheet->KeyPress(static_cast<unsigned char>(text.at(0)));
    if (!grid.EditorOpen())
        throw std::runtime_error(std::string(CellName(id)) + " did not open its editor on '" +
                                 text.substr(0, 1) + "'");
    grid.SetEditorText(text);
    sheet->EditorKeyDown(GridKey::Enter, {});
}

// Unlike Type, no editor is required: the key may act on the cell directly, as Space stepping a
// value does.
void PageBench::Press(int id, int index, int key) {
    auto [c, r] = Where(id, index);
    if (!sheet->SelectWithTail(c, r)) throw std::runtime_error("cannot select " + std::string(CellName(id)));
    sheet->KeyPress(key);
}

std::string PageBench::Text(int id, int index) {
    auto [c, r] = Where(id, index);
    return sheet->CellDisplay(c, r).text;
}

bool PageBench::Warning(int id, int index) {
    auto [c, r] = Where(id, index);
    return sheet->CellDisplay(c, r).warning;
}

// Reads the grid's cursor, so after a commit that moves the cursor this is the cell it moved to.
const cmcCellObj& PageBench::Current() const { return sheet->Cell(grid.CurrentCol(), grid.CurrentRow()); }

// Strips spaces only: " 45.05" gives "45.05", and an all-space or empty text gives "".
std::string PageBench::Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> PageNames() {
    std::ifstream in(BinDir() + "KLR52M.OVL", std::ios::binary);
    std::vector<std::string> names;
    // Matches section lines "#GI_Sheet_..._Cells", allowing a trailing carriage return, and
    // captures the page name without "_Cells".
    std::regex page("^#(GI_Sheet_[A-Za-z0-9_]+)_Cells\\r?$");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        // rfind at position 0 is a prefix test: names starting with GI_Sheet_Sel_ are left out.
        if (std::regex_match(line, m, page) && m[1].str().rfind("GI_Sheet_Sel_", 0) != 0)
            names.push_back(m[1]);
    }
    return names;
}

}  // namespace klr::test
