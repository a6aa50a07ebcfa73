// Input sent to a cell the way the grid sends it: on the sheet that shows the cell when the tree
// reaches one in this model, else to the cell alone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheets/cell_handler.h"
#include "sheets/sheet.h"

namespace klr {

// One cell, with a key, a context command or a committed text for it.
struct CellInput {
    std::uint32_t category = CT_Null;
    int id = CL_None;
    int index = 0;
    int key = 0;
    int command = 0;
    std::optional<std::string> text;
};

// The sheets the main tree reaches in this model, each built once on first use.
class ReachableSheets {
public:
    ReachableSheets(CellHandler& handler, bool maker, bool cps);

    const std::vector<std::string>& Names() const { return names_; }
    // The sheet named by its sheet name or its tree title; "" when the tree reaches none.
    std::string SheetNamed(const std::string& nameOrTitle) const;
    cuiSheet& Sheet(const std::string& name);
    // The sheet and position of the selectable cell, null when no reachable sheet shows it.
    cuiSheet* Find(std::uint32_t category, int id, int index, int& col, int& row);
    // Sends the input through the sheet's request loop, or to the cell alone.
    void Send(const CellInput& input);

private:
    CellHandler& handler_;
    std::vector<std::string> names_;
    std::vector<std::string> titles_;
    std::map<std::string, std::unique_ptr<cuiSheet>> sheets_;
};

// "CT_Conv.CL_PersConv_FreqRx[3]" or "CL_Person_OwnPrefix": category, id and index of a cell.
// The reason in plain words for a name the program does not know, "" when it is understood.
std::string ReadCellIdentity(const std::string& text, std::uint32_t& category, int& id, int& index);

// The display text of a cell, as a sheet would draw it.
std::string CellDisplayText(CellHandler& handler, std::uint32_t category, int id, int index);

}  // namespace klr
