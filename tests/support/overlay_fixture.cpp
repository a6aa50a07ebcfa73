// Inline overlay fixtures.
#include "tests/support/overlay_fixture.h"

namespace klr::test {

namespace {
// The store installed by the latest live fixture; a nested fixture saves it so it can restore it
// later.
cmcGTex* g_installed = nullptr;
}

OverlayFixture::OverlayFixture(const std::string& text)
    : path_(dir_.Write("KLR52M.OVL", text)),
      store_(std::make_unique<cmcGTex>(path_)),
      previous_(g_installed) {
    cmcGTex::SetCurrent(store_.get());
    g_installed = store_.get();
}

// Restores whatever was current before, so fixtures must end in reverse order of creation.
OverlayFixture::~OverlayFixture() {
    cmcGTex::SetCurrent(previous_);
    g_installed = previous_;
}

}  // namespace klr::test
