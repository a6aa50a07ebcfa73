// Table pages to and from CSV; quoting and parsing are libcsv's.
#include "shell/page_csv.h"

#include <csv.h>

#include <algorithm>
#include <map>

#include "shell/cells_text.h"

namespace klr {

namespace {

// Line breaks become spaces, so labels and captions fit in one field and match when ApplyPageCsv
// compares them with this text.
std::string Shown(cuiSheet& sheet, int col, int row) {
    std::string text = sheet.CellDisplay(col, row).text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Glyph-drawn cells show no text on the sheet: a value is the handler's text, as `get` gives it.
CellInput InputFor(const cmcCellObj& cell) {
    CellInput input;
    // A cell whose category is CT_None is addressed as CT_Null.
    input.category = cell.category == CT_None ? CT_Null : cell.category;
    input.id = cell.id;
    input.index = cell.index;
    return input;
}

std::string Value(cuiSheet& sheet, CellHandler& handler, int col, int row) {
    const cmcCellObj& cell = sheet.Cell(col, row);
    // Cells that cannot be selected or hold no data give an empty field.
    if (!cell.Selectable() || !IsDataCell(cell.id)) return "";
    CellInput input = InputFor(cell);
    return CellDisplayText(handler, input.category, input.id, input.index);
}

// The table's column captions, label column first; a caption repeated on the page (a list set
// out in two halves) numbered from its second use on.
std::vector<std::string> Captions(cuiSheet& sheet, const PageTable& table) {
    // The label column's caption is column 0 of the header row. Example: two columns captioned
    // "Name" become "Name" and "Name (2)".
    std::vector<std::string> captions{Shown(sheet, 0, table.headerRow)};
    std::map<std::string, int> uses;
    for (int c : table.columns) {
        std::string caption = Shown(sheet, c, table.headerRow);
        int use = ++uses[caption];
        captions.push_back(use > 1 ? caption + " (" + std::to_string(use) + ")" : caption);
    }
    return captions;
}

std::string Quoted(const std::string& field) {
    // Sized for csv_write's worst case of every character doubled plus the two enclosing quotes,
    // then cut to the length it returns.
    std::string out(field.size() * 2 + 2, '\0');
    out.resize(csv_write(out.data(), out.size(), field.data(), field.size()));
    return out;
}

void AddRecord(std::string& csv, const std::vector<std::string>& fields) {
    for (size_t k = 0; k < fields.size(); ++k) csv += (k ? "," : "") + Quoted(fields[k]);
    csv += "\r\n";
}

struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

// Collects records with the line each starts on.
struct Reader {
    std::vector<Record> records;
    Record current;
    // The physical line being parsed, counted from 1; newlinesInFields counts the line breaks
    // inside the current record's quoted fields.
    int line = 1;
    int newlinesInFields = 0;

    static void Field(void* s, size_t n, void* self) {
        auto* r = static_cast<Reader*>(self);
        std::string field(static_cast<const char*>(s), n);
        r->newlinesInFields += static_cast<int>(std::count(field.begin(), field.end(), '\n'));
        r->current.fields.push_back(std::move(field));
    }
    static void End(int, void* self) {
        auto* r = static_cast<Reader*>(self);
        r->current.line = r->line - r->newlinesInFields;
        r->records.push_back(std::move(r->current));
        r->current = {};
        r->newlinesInFields = 0;
    }
};

// Parses line by line so a record ending can be placed; false with the reason on a quoting fault.
bool ReadCsv(const std::string& csv, Reader& reader, std::string& reason) {
    csv_parser parser;
    // With the strict flags, quoting faults are errors; CSV_STRICT_FINI also makes a quote left
    // open at the end an error.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
    size_t at = 0;
    bool ok = true;
    while (ok && at < csv.size()) {
        size_t end = csv.find('\n', at);
        end = end == std::string::npos ? csv.size() : end + 1;
        // Fed one line at a time, so reader.line is exact when the callbacks run. A return shorter
        // than the chunk means libcsv hit an error.
        ok = csv_parse(&parser, csv.data() + at, end - at, Reader::Field, Reader::End, &reader) == end - at;
        at = end;
        // A last line without its line break is still that line.
        if (ok && csv[end - 1] == '\n') ++reader.line;
    }
    // csv_fini hands over the last record when the text does not end in a line break.
    if (ok) ok = csv_fini(&parser, Reader::Field, Reader::End, &reader) == 0;
    // On a fault, reader.line is the line that was being parsed.
    if (!ok) reason = csv_strerror(csv_error(&parser));
    csv_free(&parser);
    return ok;
}

}  // namespace

bool FindPageTable(cuiSheet& sheet, PageTable& table) {
    // The last fixed row holds the captions, so a sheet without fixed rows has no table.
    if (sheet.FixedRows() < 1) return false;
    table = {};
    table.headerRow = sheet.FixedRows() - 1;
    std::vector<bool> used(sheet.ColCount(), false);
    // A row belongs to the table when any cell past the label column is a selectable data cell. A
    // column belongs to it when it holds such a cell in any row; fewer than two rows is no table.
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
    std::string csv;
    // The captions come first, then one record per table row: its label and a value for each
    // column, empty where the row has no cell there.
    AddRecord(csv, Captions(sheet, table));
    std::vector<std::string> fields;
    for (int r : table.rows) {
        fields = {Shown(sheet, 0, r)};
        for (int c : table.columns) fields.push_back(Value(sheet, handler, c, r));
        AddRecord(csv, fields);
    }
    return csv;
}

std::vector<CsvError> ApplyPageCsv(const std::string& csv, cuiSheet& sheet, const PageTable& table,
                                   ReachableSheets& sheets, CellHandler& handler) {
    std::vector<CsvError> errors;
    Reader reader;
    std::string reason;
    // A quoting fault gives a single error and sets nothing.
    if (!ReadCsv(csv, reader, reason)) return {{reader.line, "", reason}};
    if (reader.records.empty()) return {{1, "", "no header line"}};
    const Record& header = reader.records.front();
    std::map<std::string, int> byCaption;
    const std::vector<std::string> captions = Captions(sheet, table);
    // Captions are numbered exactly as export numbers them, so an exported file maps back column
    // for column. Header field 0 is the label column and is not looked up.
    for (size_t k = 0; k < table.columns.size(); ++k) byCaption.emplace(captions[k + 1], table.columns[k]);
    // After the check below, only field 0 keeps -1.
    std::vector<int> columnOf(header.fields.size(), -1);
    for (size_t k = 1; k < header.fields.size(); ++k) {
        auto it = byCaption.find(header.fields[k]);
        if (it == byCaption.end())
            errors.push_back({header.line, header.fields[k], "the page has no such column"});
        else
            columnOf[k] = it->second;
    }
    // An unknown caption stops the apply before any cell is set.
    if (!errors.empty()) return errors;
    const std::vector<int>& rows = table.rows;
    // Extra records give one error at the first record past the page's rows; the records that fit
    // are still applied. Example: 5 rows and 7 records give the error at records[6].
    if (reader.records.size() - 1 > rows.size())
        errors.push_back({reader.records[rows.size() + 1].line, "",
                          "the page has only " + std::to_string(rows.size()) + " rows"});
    // Records are matched to rows by position; the label check below catches a file whose rows are
    // shifted.
    for (size_t k = 1; k < reader.records.size() && k - 1 < rows.size(); ++k) {
        const Record& record = reader.records[k];
        const int row = rows[k - 1];
        const std::string label = Shown(sheet, 0, row);
        if (record.fields.size() != header.fields.size()) {
            errors.push_back({record.line, "",
                              std::to_string(record.fields.size()) + " fields, the header has " +
                                  std::to_string(header.fields.size())});
            continue;
        }
        // A record whose label differs from the page's row is skipped whole.
        if (record.fields[0] != label) {
            errors.push_back({record.line, header.fields[0],
                              "row '" + record.fields[0] + "' where the page has '" + label + "'"});
            continue;
        }
        for (size_t f = 1; f < record.fields.size(); ++f) {
            const cmcCellObj& cell = sheet.Cell(columnOf[f], row);
            if (!cell.Selectable() || !IsDataCell(cell.id)) {
                // Empty is accepted where a row has no cell, since export writes an empty field
                // there; any other value is an error.
                if (!record.fields[f].empty())
                    errors.push_back({record.line, header.fields[f], "this row has no such cell"});
                continue;
            }
            // Each value is set through the handler as typing would set it. A refusal is recorded
            // and the rest of the record still goes on.
            if (std::string why = SetCellText(sheets, handler, InputFor(cell), record.fields[f]);
                !why.empty())
                errors.push_back({record.line, header.fields[f], why});
        }
    }
    return errors;
}

}  // namespace klr
