// CSV records through libcsv, each placed on the line it starts on.
#include "shell/csv_records.h"

#include <csv.h>

#include <algorithm>

namespace klr {

namespace {

// csv_write gets room for the worst case, where every character is a quote that must be doubled,
// plus the two surrounding quotes, and the string is then cut to the length it returns; ab"c (4
// characters) gets a 10-byte buffer and becomes "ab""c" (7).
std::string Quoted(const std::string& field) {
    std::string out(field.size() * 2 + 2, '\0');
    out.resize(csv_write(out.data(), out.size(), field.data(), field.size()));
    return out;
}

// Collects records with the line each starts on.
struct Reader {
    std::vector<CsvRecord> records;
    CsvRecord current;
    // One-based number of the line the parse has reached; ReadCsvRecords raises it after each
    // chunk that ends in a line break.
    int line = 1;
    // Line breaks inside the quoted fields of the record being read, so that End can step back
    // from the line the record ends on to the one it starts on.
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

}  // namespace

bool ReadCsvRecords(const std::string& csv, std::vector<CsvRecord>& records, int& faultLine,
                    std::string& reason) {
    Reader reader;
    csv_parser parser;
    // CSV_STRICT and CSV_STRICT_FINI make bad quoting, and a quote still open at the end, parse
    // errors.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
    size_t at = 0;
    bool ok = true;
    // Line by line, so a record's end can be placed.
    while (ok && at < csv.size()) {
        size_t end = csv.find('\n', at);
        end = end == std::string::npos ? csv.size() : end + 1;
        // csv_parse returns how many bytes it took; fewer than the chunk holds means a fault in
        // that chunk.
        ok = csv_parse(&parser, csv.data() + at, end - at, Reader::Field, Reader::End, &reader) == end - at;
        at = end;
        // A last line without its line break is still that line.
        if (ok && csv[end - 1] == '\n') ++reader.line;
    }
    // csv_fini ends a last record that has no line break after it, calling End for it.
    if (ok) ok = csv_fini(&parser, Reader::Field, Reader::End, &reader) == 0;
    if (!ok) {
        reason = csv_strerror(csv_error(&parser));
        // The fault is placed on the line being fed when parsing stopped; the records read before
        // it are still handed back.
        faultLine = reader.line;
    }
    csv_free(&parser);
    records = std::move(reader.records);
    return ok;
}

std::string CsvErrorText(const CsvError& error) {
    std::string where = error.line > 0 ? "line " + std::to_string(error.line) : "";
    if (!error.column.empty()) where += (where.empty() ? "column '" : ", column '") + error.column + "'";
    return where.empty() ? error.reason : where + ": " + error.reason;
}

std::string CsvRecordText(const std::vector<std::string>& fields) {
    std::string text;
    // Fields a and b"c give "a","b""c" then CR LF; no fields give CR LF alone.
    for (size_t k = 0; k < fields.size(); ++k) text += (k ? "," : "") + Quoted(fields[k]);
    return text + "\r\n";
}

}  // namespace klr
