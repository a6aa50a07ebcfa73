// The installed overlay and the outlines and sheets it defines, read the way the programs read
// them, for the tests of the installation data.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui_services.h"
#include "sheets/cell_obj.h"
#include "texts/overlay_texts.h"

namespace klr::test {

// A definition fault becomes an exception naming the fault, so one bad sheet fails its test
// with the message instead of ending the test program.
class ThrowingUi : public UiServices {
public:
    ThrowingUi();
    ~ThrowingUi() override;
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
        return MsgAnswer::Ok;
    }
    void ShowFatal(const std::string& title, const std::string& text) override;
};

struct FatalFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OutlineEntry {
    int depth = 0;
    cmcCellObj cell;
};

struct PlacedCell {
    std::string sheet;
    std::int32_t category;
    std::int32_t id;
    std::int32_t index;
};

// Opens build/bin/KLR52M.OVL as the current overlay for its lifetime.
class InstalledOverlay {
public:
    InstalledOverlay();
    ~InstalledOverlay();
    cmcGTex& Texts() { return *texts_; }

    // The lines of an entry up to the next index line.
    std::vector<std::string> Lines(const std::string& index);
    // An outline's entries parsed on its basic cell; trees and menus have depths, toolbars not.
    std::vector<OutlineEntry> Outline(const std::string& name, bool withDepth);
    // The tree's nodes that stay in a mode: Flag0 nodes only in maker mode, Flag1 nodes only
    // for CPS, Flag2 nodes only for MPT; children of a removed node go with it.
    std::vector<OutlineEntry> TreeNodes(bool cps, bool maker);
    // Builds a sheet as the main window does; a definition fault throws FatalFault.
    std::vector<PlacedCell> BuildSheet(const std::string& name, bool listMode = false);

private:
    std::unique_ptr<cmcGTex> texts_;
};

}  // namespace klr::test
