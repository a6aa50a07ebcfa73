// Every sheet and selection list of the installed overlay builds, and every list reads.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "sheets/selection_list.h"
#include "sheets/sheet.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Collects every sheet name from the installed overlay by taking lines of the form
// "#<name>_Cells", then builds and shows each sheet against that overlay's texts.
TEST(InstalledSheets, EveryDefinitionBuilds) {
    const std::string path = test::BinDir() + "KLR52M.OVL";
    std::istringstream text(test::ReadFile(path));
    std::set<std::string> sheets;
    const std::string suffix = "_Cells";
    for (std::string line; std::getline(text, line);) {
        // Strips a trailing carriage return so CRLF files still end in the suffix.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > suffix.size() + 1 && line[0] == '#' &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // "#GI_A_Cells" has size 11, so substr(1, 11 - 1 - 6) yields "GI_A".
            sheets.insert(line.substr(1, line.size() - 1 - suffix.size()));
        }
    }
    ASSERT_FALSE(sheets.empty()) << path << " holds no sheet definitions";
    cmcGTex texts(path);
    // The store is current only for the loop and is unset afterwards, so no later test sees a
    // pointer to this local object.
    cmcGTex::SetCurrent(&texts);
    for (const std::string& name : sheets) {
        SCOPED_TRACE(name);
        cuiSheet sheet(nullptr, 0, 0, texts, name);
        sheet.Show();
        EXPECT_GT(sheet.RowCount(), 0);
        // rfind at position 0 is a prefix test; only selection-list sheets must also read as a
        // non-empty list.
        if (name.rfind("GI_Sheet_Sel_", 0) == 0) { EXPECT_FALSE(ReadSelectionList(texts, name).empty()); }
    }
    cmcGTex::SetCurrent(nullptr);
}

}  // namespace
}  // namespace klr
