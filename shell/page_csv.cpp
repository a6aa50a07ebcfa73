// Table pages to and from CSV records.
#include "shell/page_csv.h"

#include <algorithm>
#include <map>

#include "shell/cells_text.h"
#include "shell/csv_records.h"

namespace klr {

namespace {

std::string Shown(cuiSheet& sheet, int col, int row) {
    std::string text = sheet.CellDisplay(col, row).text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Glyph-drawn cells show no text on the sheet: a value is the handler's text, as `get` gives it.
CellInput InputFor(const cmcCellObj& cell) {
    CellInput input;
    input.category = cell.category == CT_None ? CT_Null : cell.category;
    input.id = cell.id;
    input.index = cell.index;
    return input;
}

std::string Value(cuiSheet& sheet, CellHandler& handler, int col, int row) {
    const cmcCellObj& cell = sheet.Cell(col, row);
    if (!cell.Selectable() || !IsDataCell(cell.id)) return "";
    CellInput input = InputFor(cell);
    return CellDisplayText(handler, input.category, input.id, input.index);
}

// The table's column captions, label column first; a caption repeated on the page (a list set
// out in two halves) numbered from its second use on.
std::vector<std::string> Captions(cuiSheet& sheet, const PageTable& table) {
    std::vector<std::string> captions{Shown(sheet, 0, table.headerRow)};
    std::map<std::string, int> uses;
    for (int c : table.columns) {
        std::string caption = Shown(sheet, c, table.headerRow);
        int use = ++uses[caption];
        captions.push_back(use > 1 ? caption + " (" + std::to_string(use) + ")" : caption);
    }
    return captions;
}

}  // namespace

bool FindPageTable(cuiSheet& sheet, PageTable& table) {
    if (sheet.FixedRows() < 1) return false;
    table = {};
    table.headerRow = sheet.FixedRows() - 1;
    std::vector<bool> used(sheet.ColCount(), false);
    for (int r = sheet.FixedRows(); r < sheet.RowCount(); ++r) {
        bool data = false;
        for (int c = 1; c < sheet.ColCount(); ++c) {
            const cmcCellObj& cell = sheet.Cell(c, r);
            if (cell.Selectable() && IsDataCell(cell.id)) used[c] = data = true;
        }
        if (data) table.rows.push_back(r);
    }
    for (int c = 1; c < sheet.ColCount(); ++c) {
        if (used[c]) table.columns.push_back(c);
    }
    return table.rows.size() >= 2;
}

std::string PageAsCsv(cuiSheet& sheet, const PageTable& table, CellHandler& handler) {
    std::string csv = CsvRecordText(Captions(sheet, table));
    std::vector<std::string> fields;
    for (int r : table.rows) {
        fields = {Shown(sheet, 0, r)};
        for (int c : table.columns) fields.push_back(Value(sheet, handler, c, r));
        csv += CsvRecordText(fields);
    }
    return csv;
}

std::vector<CsvError> ApplyPageCsv(const std::string& csv, cuiSheet& sheet, const PageTable& table,
                                   ReachableSheets& sheets, indActiveCell& handler) {
    std::vector<CsvError> errors;
    std::vector<CsvRecord> records;
    int faultLine = 0;
    std::string reason;
    if (!ReadCsvRecords(csv, records, faultLine, reason)) return {{faultLine, "", reason}};
    if (records.empty()) return {{1, "", "no header line"}};
    const CsvRecord& header = records.front();
    std::map<std::string, int> byCaption;
    const std::vector<std::string> captions = Captions(sheet, table);
    for (size_t k = 0; k < table.columns.size(); ++k) byCaption.emplace(captions[k + 1], table.columns[k]);
    std::vector<int> columnOf(header.fields.size(), -1);
    for (size_t k = 1; k < header.fields.size(); ++k) {
        auto it = byCaption.find(header.fields[k]);
        if (it == byCaption.end())
            errors.push_back({header.line, header.fields[k], "the page has no such column"});
        else
            columnOf[k] = it->second;
    }
    if (!errors.empty()) return errors;
    const std::vector<int>& rows = table.rows;
    if (records.size() - 1 > rows.size())
        errors.push_back({records[rows.size() + 1].line, "",
                          "the page has only " + std::to_string(rows.size()) + " rows"});
    for (size_t k = 1; k < records.size() && k - 1 < rows.size(); ++k) {
        const CsvRecord& record = records[k];
        const int row = rows[k - 1];
        const std::string label = Shown(sheet, 0, row);
        if (record.fields.size() != header.fields.size()) {
            errors.push_back({record.line, "",
                              std::to_string(record.fields.size()) + " fields, the header has " +
                                  std::to_string(header.fields.size())});
            continue;
        }
        if (record.fields[0] != label) {
            errors.push_back({record.line, header.fields[0],
                              "row '" + record.fields[0] + "' where the page has '" + label + "'"});
            continue;
        }
        for (size_t f = 1; f < record.fields.size(); ++f) {
            const cmcCellObj& cell = sheet.Cell(columnOf[f], row);
            if (!cell.Selectable() || !IsDataCell(cell.id)) {
                if (!record.fields[f].empty())
                    errors.push_back({record.line, header.fields[f], "this row has no such cell"});
                continue;
            }
            if (std::string why = SetCellText(sheets, handler, InputFor(cell), record.fields[f]);
                !why.empty())
                errors.push_back({record.line, header.fields[f], why});
        }
    }
    return errors;
}

}  // namespace klr
