// A table page (a grid of repeating rows) as CSV: a header of the page's column captions, then one
// record per row, its label first, values as the page shows them. RFC 4180, UTF-8.
#pragma once

#include <string>
#include <vector>

#include "shell/cell_input.h"

namespace klr {

// Where a page keeps its table: the caption row, the rows holding data cells and their columns.
struct PageTable {
    int headerRow = 0;
    std::vector<int> rows;
    std::vector<int> columns;
};

// The table of the sheet; false when the sheet has no caption row or fewer than two data rows.
bool FindPageTable(cuiSheet& sheet, PageTable& table);

// The page as CSV text, lines ended by CR LF; values as the handler shows them.
std::string PageAsCsv(cuiSheet& sheet, const PageTable& table, CellHandler& handler);

struct CsvError {
    int line;            // the CSV line where the record starts
    std::string column;  // the column caption, "" for the record as a whole
    std::string reason;
};

// Applies CSV text (as PageAsCsv writes it) to the page through the cell handler. The header
// names columns by caption, in any order; records match the page's rows in order and must
// carry their row's label. Returns every fault; the caller keeps nothing when there is any.
std::vector<CsvError> ApplyPageCsv(const std::string& csv, cuiSheet& sheet, const PageTable& table,
                                   ReachableSheets& sheets, CellHandler& handler);

}  // namespace klr
