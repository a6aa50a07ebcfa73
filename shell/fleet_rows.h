// A fleet as CSV: a header naming cells (and, where rows name their radio's port, a "device"
// column), then one record per radio with the values its cells take on top of a template.
#pragma once

#include <string>
#include <vector>

#include "model/active_cell.h"
#include "shell/cell_input.h"
#include "shell/csv_records.h"

namespace klr {

struct FleetRow {
    int line = 0;                     // the CSV line the record starts on
    std::string device;               // "" until one is given
    std::vector<std::string> values;  // one per FleetRows::cells
};

struct FleetRows {
    std::vector<std::string> cells;  // the header's cell names, in column order
    std::vector<CellInput> inputs;   // the cells they name
    std::vector<FleetRow> rows;
};

// Reads the rows; every fault in the header, a record's field count, an unknown cell name or a
// device named twice is returned with its line and column.
std::vector<CsvError> ReadFleetRows(const std::string& csv, FleetRows& fleet);

// Gives the rows that name no device the devices no row names, in order; a row left without
// one and a listed device left without a row are faults.
std::vector<CsvError> AssignDevices(FleetRows& fleet, const std::vector<std::string>& devices);

// Sets the row's values through the handler, as typing would, on the image it holds.
std::vector<CsvError> ApplyFleetRow(const FleetRows& fleet, const FleetRow& row, ReachableSheets& sheets,
                                    indActiveCell& handler);

}  // namespace klr
