// Fleet rows read from CSV records and applied through the cell handler.
#include "shell/fleet_rows.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "shell/cells_text.h"

namespace klr {

namespace {

const char* const kDeviceColumn = "device";

// The name is taken by value so it can be lower-cased in place; "Device" or "DEVICE" therefore
// mark the device column as well.
bool IsDeviceColumn(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == kDeviceColumn;
}

}  // namespace

std::vector<CsvError> ReadFleetRows(const std::string& csv, FleetRows& fleet) {
    // Cleared first, so a reused FleetRows starts empty even when the read stops early on a fault.
    fleet = {};
    std::vector<CsvRecord> records;
    int faultLine = 0;
    std::string reason;
    // A quoting fault ends the read with a single error at the line the record reader gives, and
    // no rows are returned.
    if (!ReadCsvRecords(csv, records, faultLine, reason)) return {{faultLine, "", reason}};
    if (records.empty()) return {{1, "", "no header line (device and cell names)"}};
    const CsvRecord& header = records.front();
    std::vector<CsvError> errors;
    int deviceAt = -1;
    std::set<std::string> seen;
    for (size_t k = 0; k < header.fields.size(); ++k) {
        const std::string& name = header.fields[k];
        // Only the first use of a name goes into seen; each later use is reported.
        if (!seen.insert(name).second) {
            errors.push_back({header.line, name, "the column is named twice"});
        } else if (IsDeviceColumn(name)) {
            deviceAt = static_cast<int>(k);
        } else {
            CellInput input;
            // A name that is not a readable cell is reported, but its column is still added, so
            // cells and inputs keep one entry per non-device column in header order.
            if (std::string why = ReadCellIdentity(name, input.category, input.id, input.index); !why.empty())
                errors.push_back({header.line, name, why});
            fleet.cells.push_back(name);
            fleet.inputs.push_back(input);
        }
    }
    // A header without records is an error, but the cells read from the header are still kept in
    // fleet.
    if (records.size() < 2) errors.push_back({header.line, "", "no radio rows after the header"});
    std::map<std::string, int> deviceLines;
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // A record with the wrong field count is reported and left out of rows, since its fields
        // cannot be matched to columns by position.
        if (record.fields.size() != header.fields.size()) {
            errors.push_back({record.line, "",
                              std::to_string(record.fields.size()) + " fields, the header has " +
                                  std::to_string(header.fields.size())});
            continue;
        }
        FleetRow row;
        row.line = record.line;
        // Fields are split by position. Example: header "ch1,device,ch2" gives deviceAt 1, and the
        // record "a,COM3,b" becomes device "COM3" with values {"a","b"}, so values[k] belongs to
        // cells[k].
        for (size_t k = 0; k < record.fields.size(); ++k) {
            if (static_cast<int>(k) == deviceAt)
                row.device = record.fields[k];
            else
                row.values.push_back(record.fields[k]);
        }
        // An empty device leaves the row for AssignDevices; only named devices are checked for
        // repeats, and the error names the line that used the device first.
        if (!row.device.empty()) {
            auto [at, added] = deviceLines.emplace(row.device, row.line);
            if (!added)
                errors.push_back(
                    {row.line, kDeviceColumn,
                     "'" + row.device + "' is the device of line " + std::to_string(at->second) + " too"});
        }
        // A row whose device repeats is still kept.
        fleet.rows.push_back(std::move(row));
    }
    return errors;
}

std::vector<CsvError> AssignDevices(FleetRows& fleet, const std::vector<std::string>& devices) {
    std::vector<CsvError> errors;
    std::set<std::string> named;
    // The set also holds "" for the rows without a device, so an empty entry in devices is never
    // handed out.
    for (const FleetRow& row : fleet.rows) named.insert(row.device);
    std::vector<std::string> free;
    // The free devices are the listed ones that no row names, each taken once and kept in list
    // order.
    for (const std::string& device : devices) {
        if (!named.count(device) && std::find(free.begin(), free.end(), device) == free.end())
            free.push_back(device);
    }
    size_t next = 0;
    // Free devices go, in row order, to the rows without one. Example: rows {"", "A", ""} and
    // devices {A,B,C,D} give free {B,C,D}; the first row gets B, the third gets C, and D is
    // reported below.
    for (FleetRow& row : fleet.rows) {
        if (!row.device.empty()) continue;
        if (next < free.size())
            row.device = free[next++];
        else
            errors.push_back(
                {row.line, kDeviceColumn, "no device for this radio (a device column or --devices)"});
    }
    for (; next < free.size(); ++next)
        errors.push_back({0, kDeviceColumn, "no row for device '" + free[next] + "'"});
    return errors;
}

std::vector<CsvError> ApplyFleetRow(const FleetRows& fleet, const FleetRow& row, ReachableSheets& sheets,
                                    indActiveCell& handler) {
    std::vector<CsvError> errors;
    // Stops at the shorter of inputs and values. Each cell is set on its own, so one refused value
    // does not stop the rest, and each error is tagged with the column's header name.
    for (size_t k = 0; k < fleet.inputs.size() && k < row.values.size(); ++k) {
        if (std::string why = SetCellText(sheets, handler, fleet.inputs[k], row.values[k]); !why.empty())
            errors.push_back({row.line, fleet.cells[k], why});
    }
    return errors;
}

}  // namespace klr
