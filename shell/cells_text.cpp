// Data cells listed from the sheets, and name=value lines sent back to them.
#include "shell/cells_text.h"

#include <set>
#include <sstream>
#include <tuple>

#include "sheets/cell_names.h"

namespace klr {

namespace {

// Settings cells are named bare, list cells with their category and index.
std::string Identity(std::uint32_t category, int id, int index) {
    // A CT_Null cell at index 0 is bare ("name"), at index 2 "name[2]". A list cell always carries
    // category and index, even 0: "Cat.name[0]".
    std::string name = CellName(id);
    if (category != CT_Null)
        return std::string(CategoryName(category)) + "." + name + "[" + std::to_string(index) + "]";
    return index ? name + "[" + std::to_string(index) + "]" : name;
}

// Enough Space presses to go once round any selection list.
constexpr int kMaxSteps = 512;

// Steps the cell with Space until it shows `value`; false when it comes round or stops moving.
bool StepTo(ReachableSheets& sheets, CellHandler& handler, CellInput input, const std::string& value) {
    // Success is true on a match. It is false when a press leaves the display unchanged, when it
    // returns to the start (a full cycle), or after 512 presses. Example: A, B, C starting at A,
    // seeking D, shows B, C, then A, and fails.
    const std::string start = CellDisplayText(handler, input.category, input.id, input.index);
    std::string shown = start;
    input.key = RK_Space;
    for (int step = 0; step < kMaxSteps; ++step) {
        sheets.Send(input);
        std::string next = CellDisplayText(handler, input.category, input.id, input.index);
        if (next == value) return true;
        if (next == shown || next == start) return false;
        shown = next;
    }
    return false;
}

}  // namespace

// Data cells are one contiguous id range, both ends included.
bool IsDataCell(int id) { return id >= CL_Person_OwnPrefix && id <= CL_Maker_PSave_OnTimer2; }

std::string SetCellText(ReachableSheets& sheets, CellHandler& handler, CellInput input,
                        const std::string& value) {
    // A cell already showing the value gets no input and counts as success.
    const std::string before = CellDisplayText(handler, input.category, input.id, input.index);
    if (before == value) return "";
    input.text = value;
    sheets.Send(input);
    // A changed display took the text, converted as typing converts it.
    if (CellDisplayText(handler, input.category, input.id, input.index) != before) return "";
    // The typed text left the display unchanged, so the cell is tried with Space presses and no
    // text.
    input.text.reset();
    if (StepTo(sheets, handler, input, value)) return "";
    // before is the display before any input; neither attempt reached the value.
    return "does not take '" + value + "' (it shows '" + before + "')";
}

std::vector<std::string> CellsAsText(ReachableSheets& sheets, CellHandler& handler) {
    std::vector<std::string> lines;
    // Keyed by category, id and index, so a cell shown on several sheets is listed once, where it
    // first appears.
    std::set<std::tuple<std::uint32_t, int, int>> done;
    for (const std::string& name : sheets.Names()) {
        cuiSheet& sheet = sheets.Sheet(name);
        for (int r = 0; r < sheet.RowCount(); ++r) {
            for (int c = 0; c < sheet.ColCount(); ++c) {
                const cmcCellObj& cell = sheet.Cell(c, r);
                if (!cell.Selectable() || !IsDataCell(cell.id)) continue;
                // CT_None becomes CT_Null, so bare settings cells are keyed and named like cells
                // asked in no category.
                std::uint32_t category = cell.category == CT_None ? CT_Null : cell.category;
                if (!done.emplace(category, cell.id, cell.index).second) continue;
                lines.push_back(Identity(category, cell.id, cell.index) + "=" +
                                CellDisplayText(handler, category, cell.id, cell.index));
            }
        }
    }
    return lines;
}

std::vector<CellsTextError> ApplyCellsText(const std::string& text, ReachableSheets& sheets,
                                           CellHandler& handler) {
    std::vector<CellsTextError> errors;
    std::istringstream in(text);
    std::string line;
    // Line numbers count every line from 1, blank and comment lines included, so errors point at
    // the text as given.
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops the carriage return of CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        size_t eq = line.find('=');
        // A line with no '=' or with nothing before it is refused.
        if (eq == std::string::npos || eq == first) {
            errors.push_back({number, "expected name=value"});
            continue;
        }
        std::string name = line.substr(first, eq - first);
        // Trailing blanks are cut from the name only; the value is kept exactly, spaces included.
        name.erase(name.find_last_not_of(" \t") + 1);
        const std::string value = line.substr(eq + 1);
        CellInput input;
        if (std::string why = ReadCellIdentity(name, input.category, input.id, input.index); !why.empty()) {
            errors.push_back({number, why});
            continue;
        }
        // A failure does not stop the loop. Later lines are still applied, and cells set by
        // earlier lines stay set in the handler's data.
        if (std::string why = SetCellText(sheets, handler, input, value); !why.empty())
            errors.push_back({number, name + " " + why});
    }
    return errors;
}

}  // namespace klr
