// The cell maps: one row per data cell, grouped by page, saying what the cell does. The cell
// step looks a request's id up here.
#pragma once

#include <span>

#include "model/cell_call.h"

namespace klr {

enum class ModelOnly : std::uint8_t { Any, Cps, Mpt };

struct CellRow {
    int id;
    ModelOnly model;
    void (*run)(CellCall& c);
};

// The groups; each lives in its own cells_*.cpp file.
std::span<const CellRow> ChannelCells();
std::span<const CellRow> PersonalCells();
std::span<const CellRow> CallCells();
std::span<const CellRow> NetworkCells();
std::span<const CellRow> SettingCells();

// The row of a cell id, null when no group has one.
const CellRow* FindCellRow(int id);

}  // namespace klr
