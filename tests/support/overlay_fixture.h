// Installs a small overlay written inline in a test as the current overlay store.
#pragma once

#include <memory>
#include <string>

#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr::test {

class OverlayFixture {
public:
    // The text is written as it stands; "#End_Of_Ovl" is not added.
    explicit OverlayFixture(const std::string& text);
    ~OverlayFixture();
    cmcGTex& Store() { return *store_; }
    const std::string& Path() const { return path_; }

private:
    TempDir dir_;
    std::string path_;
    std::unique_ptr<cmcGTex> store_;
    cmcGTex* previous_;
};

}  // namespace klr::test
