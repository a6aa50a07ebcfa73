// The category and cell-name tables: the numbers overlay definitions and the cell handler share.
#pragma once

#include <cstdint>
#include <string>

namespace klr {

// Categories: which list or record family a cell belongs to.
enum CellCategory : std::uint32_t {
    CT_Null = 0,
    CT_PopupMenu = 1,
    CT_CRange_I = 2,
    CT_CRange_G = 3,
    CT_5Digit = 4,
    CT_SelGrp = 5,
    CT_DirM = 6,
    CT_StCall = 7,
    CT_Groups = 8,
    CT_HuntCh = 9,
    CT_PrefNdd = 10,
    CT_Aad = 11,
    CT_BlockFreq = 12,
    CT_Conv = 13,
    CT_Scrm = 14,
    CT_Dtmf = 15,
    CT_CEdit = 16,
    CT_None = 17,
};
constexpr int kCategoryCount = 17;

// Cell ids: the places in sheets/cell_name_list.h, which also gives CellName its texts.
enum CellId : std::int32_t {
#define KLR_CELL(name) name,
#include "sheets/cell_name_list.h"
#undef KLR_CELL
    CL_None,
    // Commands added after the fixed order.
    CL_Menu_Edit_Undo,
    CL_Menu_Edit_Redo,
    CL_Menu_File_Compare,
    CL_Menu_Clone_Compare,
    CL_Menu_Clone_Restore,
    CL_Menu_Clone_OpenBackups,
    CL_Menu_Clone_BackupFirst,
    CL_Menu_Clone_Verify,
    CL_Menu_File_ExportCsv,
    CL_Menu_File_ImportCsv,
    CL_Menu_File_Print_Preview,
};
constexpr int kCellNameCount = CL_None;

// The empty name gives CT_None; an unknown name is a definition fault (exit status 3).
std::uint32_t CategoryByName(const std::string& name);
// The empty name gives CL_None; an unknown name is a definition fault (exit status 3).
std::int32_t CellIdByName(const std::string& name);
// Record kind (0 = no record) of a category; above CT_None is a definition fault.
int RecordKindOf(std::uint32_t category);

// Names by number, for dumps and messages; out of range gives "".
const char* CategoryName(std::uint32_t category);
const char* CellName(std::int32_t id);

}  // namespace klr
