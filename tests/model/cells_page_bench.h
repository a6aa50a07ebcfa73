// A page of the installed overlay on a headless grid, with the application's cell handler on
// the model's initial file: keys and typed texts reach the cells the way the grid sends them,
// jumps and repeated keys included.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/active_cell.h"
#include "model/app_state.h"
#include "sheets/headless_grid.h"
#include "sheets/sheet.h"
#include "tests/support/scripted_ui.h"
#include "texts/overlay_texts.h"

namespace klr::test {

struct FatalFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Confirmations answered OK; a fatal message becomes an exception naming it.
class FaultThrowingUi : public ScriptedUi {
public:
    void ShowFatal(const std::string& title, const std::string& text) override;
};

class PageBench {
public:
    // model: kModelMpt or kModelCps; the model's initial file is template and main image.
    explicit PageBench(int model);

    // Opens a page (a sheet definition name) on the grid.
    void Open(const std::string& sheet);
    // The grid position of a cell of the open page; throws when the page has none.
    std::pair<int, int> Where(int id, int index) const;
    // Selects the cell and types the text: the first character opens the editor, Enter commits.
    void Type(int id, int index, const std::string& text);
    // Selects the cell and sends a key (Space 32, Backspace 8, Enter 13, a character).
    void Press(int id, int index, int key);
    std::string Text(int id, int index);
    bool Warning(int id, int index);
    // The cell the cursor stands on.
    const cmcCellObj& Current() const;

    cmcEeprom& M() { return app.MainImage; }
    static std::string Trim(const std::string& s);

    FaultThrowingUi ui;
    std::unique_ptr<cmcGTex> texts;
    indAppState app;
    indActiveCell handler{app};
    HeadlessGrid grid;
    std::unique_ptr<cuiSheet> sheet;
};

// The names of every page the overlay defines (selection lists left out).
std::vector<std::string> PageNames();

}  // namespace klr::test
