// The cell handler on a valid image, fed requests made of the input: any category, cell id and
// list index (past the ends too), keys, list commands and typed texts. No request may stop the
// program, write outside the image, or change the image for an index outside its list.
#include <cstdlib>
#include <memory>

#include "image/clone_file.h"
#include "model/active_cell.h"
#include "model/app_state.h"
#include "sheets/cell_capsule.h"
#include "sheets/cell_names.h"
#include "sheets/cell_obj.h"
#include "sheets/list_bounds.h"
#include "tests/fuzz/fuzz_support.h"
#include "texts/overlay_texts.h"

using namespace klr;

namespace {

struct Session {
    Session() : texts(fuzz::DataFolder() + "KLR52M.OVL") {
        cmcGTex::SetCurrent(&texts);
        for (int model : {kModelMpt, kModelCps}) {
            templates[model].SetSize(kImageSize);
            cmcHcfFile file;
            file.SetImage(templates[model]);
            file.SetModelCode(kModelCode);
            file.SetExtraCode(0);
            file.SetMapRevCheck([](int revision) { return revision == 5; });
            const std::string path =
                fuzz::DataFolder() + (model == kModelCps ? "KLR52M_CPS.hcf" : "KLR52M_MPT.hcf");
            if (file.LoadImage(path) != FileErr::None) std::abort();
        }
    }
    cmcGTex texts;
    cmcEeprom templates[2];
};

// Reads the input front to back; past its end every read gives 0.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool More() const { return at < size; }
    int Byte() { return at < size ? data[at++] : 0; }
};

constexpr int kKeys[] = {RK_Enter, RK_Space,   RK_Backspace, RK_Delete,   RK_Insert, RK_Copy,
                         RK_Paste, RK_CarryUp, RK_CarryDown, RK_DblClick, '0',       '9',
                         'A',      '*',        '#',          '.',         '-',       0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    static Session session;
    Reader in{data, size};
    indAppState app;
    app.ModelType = in.Byte() % 2 == 0 ? kModelMpt : kModelCps;
    app.MakerMode = in.Byte() % 2 == 1;
    app.TemplateImage.Assign(session.templates[app.ModelType]);
    app.MainImage.Assign(session.templates[app.ModelType]);
    indActiveCell handler(app);
    for (int round = 0; in.More() && round < 64; ++round) {
        cmcCellObj cell;
        cell.category = static_cast<std::uint32_t>(in.Byte() % (kCategoryCount + 1));
        cell.id = (in.Byte() << 8 | in.Byte()) % (kCellNameCount + 1);
        cell.index = static_cast<std::int8_t>(in.Byte());
        // Menu commands reach the controller, which this harness has none of.
        if (cell.id >= CL_Menu_File_New && cell.id <= CL_Help_Contents) continue;
        cmcCellCapsule rq;
        rq.cell = &cell;
        const int mode = in.Byte() % 4;
        if (mode == 1) {
            rq.key = kKeys[in.Byte() % std::size(kKeys)];
        } else if (mode == 2) {
            rq.inputMode = InputMode::Text;
            for (int n = in.Byte() % 24; n > 0; --n) rq.inText += static_cast<char>(in.Byte());
        } else if (mode == 3) {
            rq.command = CL_PMenu_Edit + in.Byte() % (CL_PMenu_TxInh - CL_PMenu_Edit + 1);
        }
        const bool outside = BrokenListBound(cell.category, cell.id, cell.index).has_value();
        const std::vector<std::uint8_t> before(app.MainImage.Data(),
                                               app.MainImage.Data() + app.MainImage.Size());
        try {
            handler.Handle(rq, false);
        } catch (const fuzz::FatalStop& stop) {
            std::fprintf(stderr, "fatal fault: %s (category %u, cell %d, index %d)\n", stop.what(),
                         cell.category, cell.id, cell.index);
            std::abort();
        }
        if (outside && !std::equal(before.begin(), before.end(), app.MainImage.Data())) std::abort();
    }
    return 0;
}
