// A cell handler on an application state with a small overlay, a headless grid, scripted
// message boxes and recorded dialogs: requests as the grid and the checks send them.
#pragma once

#include <string>
#include <vector>

#include "model/active_cell.h"
#include "model/app_state.h"
#include "model/dialog_host.h"
#include "sheets/canvas.h"
#include "sheets/cell_obj.h"
#include "sheets/headless_grid.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/scripted_ui.h"

namespace klr::test {

// The overlay entries the model's cells ask for, with small selection lists.
extern const char* const kModelOverlay;

class CountingApp : public indAppState {
public:
    void ScheduleWarningCheck() override { ++warningChecks; }
    void UpdateModified() override { ++modifiedNotices; }
    int warningChecks = 0;
    int modifiedNotices = 0;
};

class RecordingDialogs : public DialogHost {
public:
    void OpenSelectionList(const cmcCellCapsule&, const std::string& listName, int value) override {
        opened.push_back("list " + listName + " " + std::to_string(value));
    }
    void OpenTextEntry(const cmcCellCapsule&, const std::string& text, bool whole) override {
        opened.push_back("text " + text + (whole ? " (selected)" : ""));
    }
    void OpenCharEditor(const cmcCellCapsule&, const std::array<std::uint8_t, 19>&) override {
        opened.push_back("chars");
    }
    std::vector<std::string> opened;
};

struct Answer {
    std::string text;
    bool warning = false;
    HandleResult result = HandleResult::None;
    int repaint = 0;
    cmcCellCapsule rq;
    cmcCellObj cell;
};

class CellBench {
public:
    explicit CellBench(const std::string& extraOverlay = "");

    Answer Show(std::uint32_t category, int id, int index = 0);
    Answer Key(std::uint32_t category, int id, int index, int key);
    Answer Commit(std::uint32_t category, int id, int index, const std::string& text);
    Answer Command(std::uint32_t category, int id, int index, int command);
    // A pick from a selection list: the picked list cell (id, index) as owner.
    Answer Pick(std::uint32_t category, int id, int index, int pickedId, int pickedIndex);
    // A context-menu state query of item `menuId` over the cell (category, id, index).
    std::uint8_t MenuState(std::uint32_t category, int id, int index, int menuId);

    cmcEeprom& M() { return app.MainImage; }
    cmcEeprom& T() { return app.TemplateImage; }

    OverlayFixture overlay;
    ScriptedUi ui;
    CountingApp app;
    RecordingDialogs dialogs;
    HeadlessGrid grid;
    indActiveCell handler;

private:
    Answer Send(std::uint32_t category, int id, int index, cmcCellCapsule& rq, bool interactive);
};

}  // namespace klr::test
