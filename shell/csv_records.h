// CSV text (RFC 4180, UTF-8) as records and records as CSV text; quoting and parsing are libcsv's.
#pragma once

#include <string>
#include <vector>

namespace klr {

struct CsvRecord {
    int line = 0;  // the line the record starts on (a quoted line break does not start a record)
    std::vector<std::string> fields;
};

// A fault in CSV text, placed for the user.
struct CsvError {
    int line;            // the CSV line where the record starts
    std::string column;  // the column caption, "" for the record as a whole
    std::string reason;
};

// "line 4, column 'Power': reason", leaving out what the fault does not have.
std::string CsvErrorText(const CsvError& error);

// Every record of csv; false with the line and the reason on a quoting fault.
bool ReadCsvRecords(const std::string& csv, std::vector<CsvRecord>& records, int& faultLine,
                    std::string& reason);

// One record, every field quoted, ended by CR LF.
std::string CsvRecordText(const std::vector<std::string>& fields);

}  // namespace klr
