// The model fixture the text-input harnesses share.
#include "tests/fuzz/fuzz_model.h"

#include <cstdlib>

#include "image/clone_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace klr::fuzz {

namespace {

// Builds the overlay once per process but makes it current on every call, so each Fresh call
// reinstalls it as the current overlay even if another one was made current since.
cmcGTex& Texts() {
    static cmcGTex texts(DataFolder() + "KLR52M.OVL");
    cmcGTex::SetCurrent(&texts);
    return texts;
}

}  // namespace

// The sheets are built in the initializer list, before this body runs. A model file that fails to
// load, or whose map revision is not 5, aborts the process, since no input could be judged against
// it.
ModelFixture::ModelFixture(bool cps) : sheets(handler, false, cps) {
    const int model = cps ? kModelCps : kModelMpt;
    initial_.SetSize(kImageSize);
    cmcHcfFile file;
    file.SetImage(initial_);
    file.SetModelCode(kModelCode);
    file.SetExtraCode(0);
    file.SetMapRevCheck([](int revision) { return revision == 5; });
    if (file.LoadImage(DataFolder() + (cps ? "KLR52M_CPS.hcf" : "KLR52M_MPT.hcf")) != FileErr::None)
        std::abort();
    app.ModelType = model;
    app.TemplateImage.Assign(initial_);
}

// Keeps one fixture per model, slot 0 for MPT and 1 for CPS, built on first use after Texts() has
// made the overlay current. Only MainImage is put back on each call; the handler and sheets carry
// over.
ModelFixture& ModelFixture::Fresh(bool cps) {
    Texts();
    static std::unique_ptr<ModelFixture> fixtures[2];
    std::unique_ptr<ModelFixture>& fixture = fixtures[cps ? 1 : 0];
    if (!fixture) fixture.reset(new ModelFixture(cps));
    fixture->app.MainImage.Assign(fixture->initial_);
    return *fixture;
}

}  // namespace klr::fuzz
