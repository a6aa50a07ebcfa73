// Every data cell, on every page that places it and in both models, answers a display request
// and an Enter without a fatal message: on the initial file, on an image of zeros and on an
// erased (all 0xFF) image. Cells no page places are asked directly.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "sheets/cell_names.h"
#include "tests/model/cells_page_bench.h"

namespace klr {
namespace {

using test::FatalFault;
using test::PageBench;

enum class Fill { InitialFile, Zeros, Erased };

struct Walk {
    int model;
    Fill fill;
};

std::string Describe(const Walk& w) {
    return std::string(w.model == kModelCps ? "CPS" : "MPT") + (w.fill == Fill::InitialFile ? " initial file"
                                                                : w.fill == Fill::Zeros     ? " zeros"
                                                                                            : " erased");
}

void Prepare(PageBench& b, Fill fill) {
    if (fill == Fill::InitialFile) {
        b.M().Assign(b.app.TemplateImage);
        return;
    }
    for (int a = 0; a < 8192; ++a) b.M().SetByte(a, fill == Fill::Zeros ? 0x00 : 0xFF);
}

bool DataCell(int id) { return id >= CL_Person_OwnPrefix && id <= CL_Maker_PSave_OnTimer2; }

class EveryDataCell : public ::testing::TestWithParam<Walk> {};

TEST_P(EveryDataCell, AnswersADisplayAndAnEnter) {
    const Walk w = GetParam();
    PageBench b(w.model);
    std::set<int> reached;
    for (const std::string& page : test::PageNames()) {
        Prepare(b, w.fill);
        b.Open(page);
        for (int r = 0; r < b.sheet->RowCount(); ++r) {
            for (int c = 0; c < b.sheet->ColCount(); ++c) {
                const cmcCellObj cell = b.sheet->Cell(c, r);
                if (!DataCell(cell.id)) continue;
                std::string where = Describe(w) + ", " + page + " " + CellName(cell.id) + "[" +
                                    std::to_string(cell.index) + "]";
                try {
                    b.sheet->CellDisplay(c, r);
                    if (cell.Selectable() && b.sheet->SelectWithTail(c, r)) {
                        b.sheet->KeyPress(RK_Enter);
                        b.sheet->CancelEdit();
                    }
                    reached.insert(cell.id);
                } catch (const FatalFault& f) { ADD_FAILURE() << where << ": " << f.what(); }
            }
        }
    }
    // The walk went through the pages: a cell of every list and of the settings is among what it
    // reached (a walk over no page, or over empty ones, would pass without asking anything).
    for (int id :
         {CL_Person_OwnPrefix, CL_PersConv_FreqRx, CL_SelGrp_Text, CL_DirM_Text, CL_CallSC_Text,
          CL_CallGroup_Number, CL_HuntNCh, CL_Ndd_Value, CL_Aad_Value, CL_NetBlock_FreqRx, CL_Key_Trunk,
          CL_Key_Conve, CL_Scrm_Code, CL_DtmfCode, CL_Pcg, CL_Pers5digit_chars, CL_Set_Backlight}) {
        EXPECT_TRUE(reached.count(id)) << Describe(w) << ": no page placed " << CellName(id);
    }
    // Cells without a place on any page, asked as a sheet would with category 0.
    Prepare(b, w.fill);
    for (int id = CL_Person_OwnPrefix; id <= CL_Maker_PSave_OnTimer2; ++id) {
        if (reached.count(id)) continue;
        for (int key : {0, static_cast<int>(RK_Enter)}) {
            cmcCellObj cell;
            cell.id = id;
            cmcCellCapsule rq;
            rq.cell = &cell;
            rq.key = key;
            rq.grid = key ? &b.grid : nullptr;
            try {
                b.handler.Handle(rq, key != 0);
            } catch (const FatalFault& f) {
                ADD_FAILURE() << Describe(w) << ", " << CellName(id) << ": " << f.what();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryDataCell,
                         ::testing::Values(Walk{kModelMpt, Fill::InitialFile},
                                           Walk{kModelCps, Fill::InitialFile}, Walk{kModelMpt, Fill::Zeros},
                                           Walk{kModelCps, Fill::Zeros}, Walk{kModelMpt, Fill::Erased},
                                           Walk{kModelCps, Fill::Erased}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             std::string s = Describe(info.param);
                             std::string out;
                             for (char ch : s) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return out;
                         });

}  // namespace
}  // namespace klr
