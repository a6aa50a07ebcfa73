// Inline sheet definitions for the sheet tests.
#pragma once

#include <memory>
#include <string>

#include "sheets/sheet.h"
#include "tests/support/overlay_fixture.h"

namespace klr::test {

// The three entries of a sheet named name; extra is more overlay text (macros, other sheets).
inline std::string SheetDefinition(const std::string& name, const std::string& style,
                                   const std::string& basic, const std::string& cells) {
    return "#" + name + "_Style\n" + style + "\n#" + name + "_BasicCell\n" + basic + "\n#" + name +
           "_Cells\n" + cells;
}

// An overlay holding one sheet "S" (plus extra entries) and the sheet built from it.
class SheetFixture {
public:
    SheetFixture(const std::string& style, const std::string& basic, const std::string& cells,
                 const std::string& extra = "", int fontPercent = 100)
        : ovl_(SheetDefinition("S", style, basic, cells) + extra + "#End_Of_Ovl\n") {
        sheet_ = std::make_unique<cuiSheet>(nullptr, 0, 0, ovl_.Store(), "S");
        sheet_->SetFontPercentage(fontPercent);
    }
    cuiSheet& Sheet() { return *sheet_; }
    cuiSheet& Shown() {
        sheet_->Show();
        return *sheet_;
    }
    cmcGTex& Store() { return ovl_.Store(); }

private:
    OverlayFixture ovl_;
    std::unique_ptr<cuiSheet> sheet_;
};

}  // namespace klr::test
