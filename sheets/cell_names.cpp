// Category and cell-name tables, entered into one shared name table on first use.
#include "sheets/cell_names.h"

#include <iterator>
#include <mutex>

#include "platform/ui_services.h"
#include "texts/name_hash.h"

namespace klr {

namespace {

struct CategoryRow {
    const char* name;
    int recordKind;
};

// The table is indexed by category number, so its rows must follow the CellCategory order.
// recordKind is what RecordKindOf returns.
const CategoryRow kCategories[kCategoryCount] = {
    {"CT_Null", 0},    {"CT_PopupMenu", 0}, {"CT_CRange_I", 5},  {"CT_CRange_G", 6}, {"CT_5Digit", 0},
    {"CT_SelGrp", 0},  {"CT_DirM", 0},      {"CT_StCall", 8},    {"CT_Groups", 0},   {"CT_HuntCh", 0},
    {"CT_PrefNdd", 3}, {"CT_Aad", 2},       {"CT_BlockFreq", 4}, {"CT_Conv", 1},     {"CT_Scrm", 0},
    {"CT_Dtmf", 0},    {"CT_CEdit", 7},
};

// This is expanded from the same list as the CellId enum, so entry i is the name of id i.
const char* const kCellNames[kCellNameCount] = {
#define KLR_CELL(name) #name,
#include "sheets/cell_name_list.h"
#undef KLR_CELL
};

// Ids after CL_None: commands added after the fixed order.
const char* const kLaterCellNames[] = {
    "CL_Menu_Edit_Undo",         "CL_Menu_Edit_Redo",         "CL_Menu_File_Compare",
    "CL_Menu_Clone_Compare",     "CL_Menu_Clone_Restore",     "CL_Menu_Clone_OpenBackups",
    "CL_Menu_Clone_BackupFirst", "CL_Menu_Clone_Verify",      "CL_Menu_File_ExportCsv",
    "CL_Menu_File_ImportCsv",    "CL_Menu_File_Print_Preview"};
constexpr int kLaterCount = static_cast<int>(std::size(kLaterCellNames));
// The assertion ties the count of later names to the enum. Adding a command to one without the
// other stops the build.
static_assert(CL_Menu_File_Print_Preview == CL_None + kLaterCount,
              "a later command without its name, or a name too many");

// Categories and cell names share one table, so either kind of name resolves in either lookup.
cmcHash& NameTable() {
    // As a function-local static, the table is constructed on the first call, and that
    // construction is safe across threads.
    static cmcHash table(1031);
    return table;
}

void EnsureCategories() {
    static std::once_flag once;
    // call_once fills the entries exactly once, even with concurrent callers.
    std::call_once(once, [] {
        for (int i = 0; i < kCategoryCount; ++i) NameTable().Add(kCategories[i].name, i);
    });
}

void EnsureCellNames() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kCellNameCount; ++i) NameTable().Add(kCellNames[i], i);
        // Later names are numbered from CL_None + 1, so CL_None itself gets no name.
        for (int i = 0; i < kLaterCount; ++i) NameTable().Add(kLaterCellNames[i], CL_None + 1 + i);
    });
}

}  // namespace

std::uint32_t CategoryByName(const std::string& name) {
    if (name.empty()) return CT_None;
    EnsureCategories();
    // Only the categories are ensured here. A cell name resolves through this lookup only after
    // EnsureCellNames has already run.
    const cmcHash::Entry* e = NameTable().Find(name);
    if (!e) Fatal("Cannot use the specified category.\n'" + name + "'");
    return static_cast<std::uint32_t>(e->value);
}

std::int32_t CellIdByName(const std::string& name) {
    if (name.empty()) return CL_None;
    EnsureCellNames();
    const cmcHash::Entry* e = NameTable().Find(name);
    if (!e) Fatal("Cannot use the specified cell.\n'" + name + "'");
    return e->value;
}

int RecordKindOf(std::uint32_t category) {
    // CT_None is allowed and gives 0. It equals kCategoryCount, one past the last row, so it
    // cannot index kCategories.
    if (category > CT_None) Fatal("Unknown Cell Category.");
    return category == CT_None ? 0 : kCategories[category].recordKind;
}

const char* CategoryName(std::uint32_t category) {
    return category < kCategoryCount ? kCategories[category].name : "";
}

const char* CellName(std::int32_t id) {
    // Later ids lie above kCellNameCount, so they are tested first. CL_None itself and any other
    // id out of range give "".
    if (id > CL_None && id <= CL_None + kLaterCount) return kLaterCellNames[id - CL_None - 1];
    return id >= 0 && id < kCellNameCount ? kCellNames[id] : "";
}

}  // namespace klr
