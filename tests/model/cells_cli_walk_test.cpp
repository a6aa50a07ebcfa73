// klr52m-cli get and edit reach every data cell in both models: one display text per cell, and
// Enter then Space sent to each (on the sheet that shows it, else to the cell alone) without a
// fatal end, leaving a file that opens again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "sheets/cell_names.h"
#include "tests/model/cells_page_bench.h"
#include "tests/support/run_cli.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

using test::CliRun;

CliRun Cli(const std::string& args) { return test::RunCli(args, test::CliStderr::Dropped); }

// Each data cell as the CLI names it: on the page row with its highest index, or bare when no
// page places it.
std::vector<std::string> CellIdentities() {
    test::PageBench b(kModelMpt);
    std::map<int, std::pair<std::uint32_t, int>> placed;
    for (const std::string& page : test::PageNames()) {
        b.Open(page);
        for (int r = 0; r < b.sheet->RowCount(); ++r) {
            for (int c = 0; c < b.sheet->ColCount(); ++c) {
                const cmcCellObj& cell = b.sheet->Cell(c, r);
                if (cell.id < CL_Person_OwnPrefix || cell.id > CL_Maker_PSave_OnTimer2 || !cell.Selectable())
                    continue;
                auto [it, fresh] = placed.try_emplace(cell.id, cell.category, cell.index);
                if (!fresh && cell.index > it->second.second) it->second = {cell.category, cell.index};
            }
        }
    }
    std::vector<std::string> ids;
    for (int id = CL_Person_OwnPrefix; id <= CL_Maker_PSave_OnTimer2; ++id) {
        std::string name = CellName(id);
        if (auto it = placed.find(id); it != placed.end()) {
            if (it->second.first != CT_None) name = std::string(CategoryName(it->second.first)) + "." + name;
            name += "[" + std::to_string(it->second.second) + "]";
        }
        ids.push_back(name);
    }
    return ids;
}

TEST(CellsThroughTheCli, GetAndEditReachEveryDataCellInBothModels) {
    const std::vector<std::string> ids = CellIdentities();
    ASSERT_EQ(ids.size(), 284u);
    test::TempDir dir;
    for (const char* model : {"mpt", "cps"}) {
        SCOPED_TRACE(model);
        std::string file = dir.File(std::string(model) + ".hcf");
        std::string opts = std::string("--model ") + model + " --maker ";
        ASSERT_EQ(Cli(opts + "new -o '" + file + "'").status, 0);
        std::string get = opts + "get '" + file + "'";
        std::string edit = opts + "edit '" + file + "' -o '" + file + "'";
        for (const std::string& id : ids) {
            get += " '" + id + "'";
            edit += " '" + id + "@enter' '" + id + "@space'";
        }
        CliRun before = Cli(get);
        EXPECT_EQ(before.status, 0);
        EXPECT_EQ(std::count(before.output.begin(), before.output.end(), '\n'), 284);
        EXPECT_EQ(Cli(edit).status, 0);
        CliRun after = Cli(get);
        EXPECT_EQ(after.status, 0);
        // The keys arrived as the grid sends them: Space stepped the counters and timers.
        auto line = [&](const std::string& out, int id) {
            size_t at = 0;
            for (int k = CL_Person_OwnPrefix; k < id; ++k) at = out.find('\n', at) + 1;
            return out.substr(at, out.find('\n', at) - at);
        };
        for (int id : {CL_TE_NC1, CL_TE_TL, CL_Maker_Let, CL_Comm_BeepFreq_Low}) {
            EXPECT_NE(line(before.output, id), line(after.output, id)) << CellName(id);
        }
    }
}

}  // namespace
}  // namespace klr
