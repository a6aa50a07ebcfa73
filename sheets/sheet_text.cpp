// Sheets as text for dumps.
#include "sheets/sheet_text.h"

#include <algorithm>

#include "sheets/sheet.h"

namespace klr {

// Joined cells stay as empty strings, so the cell positions in each line match the columns.
std::vector<std::string> SheetRowsAsText(cuiSheet& sheet) {
    std::vector<std::string> rows;
    for (int r = 0; r < sheet.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < sheet.ColCount(); ++c) {
            std::string text;
            if (!sheet.Cell(c, r).Joined()) {
                cuiSheet::Display d = sheet.CellText(c, r);
                std::replace(d.text.begin(), d.text.end(), '\n', ' ');
                text = (d.warning ? "!" : "") + d.text;
            }
            cells.push_back(std::move(text));
        }
        while (cells.size() > 1 && cells.back().empty()) cells.pop_back();
        std::string line;
        for (size_t c = 0; c < cells.size(); ++c) line += (c ? " | " : "") + cells[c];
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace klr
