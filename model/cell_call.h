// CellCall: one request on its way through the cell handler, with what the codecs share.
#pragma once

#include <string>

#include "model/app_state.h"
#include "model/list_record.h"
#include "sheets/cell_capsule.h"
#include "sheets/cell_handler.h"
#include "sheets/cell_obj.h"

namespace klr {

class DialogHost;

struct CellCall {
    CellCall(cmcCellCapsule& request, indAppState& state, DialogHost* host)
        : rq(request), app(state), m(state.MainImage), dialogs(host) {}

    cmcCellCapsule& rq;
    indAppState& app;
    cmcEeprom& m;
    DialogHost* dialogs;
    HandleResult result = HandleResult::None;
    int repaint = 0;
    bool hasRecord = false;
    std::uint32_t recordCategory = 0;
    ListRecord rec;
    bool typedEditor = false;  // the editor opened with a typed character

    const cmcCellObj& Cell() const { return *rq.cell; }
    int Index() const { return rq.cell->index; }
    int Id() const { return rq.cell->id; }
    bool Grid() const { return rq.grid != nullptr; }
    int Key() const { return rq.key; }
    bool TextCommit() const { return rq.inputMode == InputMode::Text; }
    bool Pick() const { return rq.inputMode == InputMode::Pick; }
    bool Cps() const { return app.ModelType == kModelCps; }
    // A typed printable character (Space included).
    bool TypedChar() const { return rq.key >= 32 && rq.key <= 126; }
    bool KeyIs(char c) const { return rq.key == static_cast<unsigned char>(c); }
    bool KeyIsDigit() const { return rq.key >= '0' && rq.key <= '9'; }
    bool Editing() const { return result == HandleResult::OpenEditor; }

    // Opens the in-place editor: a typed character alone with the caret after it, or on Enter
    // the current text trimmed and wholly selected.
    // Space and Backspace that act as Enter pass asEnter.
    void OpenEditor(const std::string& currentText, bool asEnter = false);
    // The editor with a given text wholly selected (used where a codec chooses the text).
    void OpenEditorWith(const std::string& text, int selStart, int selLength);
    // Sets the display text and selects it, unless the editor opened with a typed character.
    void Show(const std::string& text);
    void AlignRight();
    void AlignCentre();
    void SetFontColour(Colour colour);
    // Writes the working record into its entry and reads it back.
    void StoreRecord();
    // Reads the working record again from the image.
    void ReloadRecord();
    // Asks the sheet to select another cell of the same category, and to send `key` to it.
    void JumpTo(int id, int index, int key);
    // OK/Cancel box with the warning icon, text from the overlay entry; true for OK.
    bool Confirm(const char* entry) const;
    // Marks the cell as holding a value the radio cannot use, and says why.
    void Warn(const std::string& why) const {
        rq.warning = true;
        rq.warningText = why;
    }
    // Typed input not stored, and why (what the cell takes).
    void Refuse(const std::string& why) const { app.NoteInput({InputVerdict::Refused, why}); }
    // Typed input stored as a neighbouring value, and which.
    void Limit(const std::string& what) const { app.NoteInput({InputVerdict::Limited, what}); }
    // Copies n bytes at a from the template image.
    void ResetFromTemplate(int a, int n);
};

constexpr Colour kColourOlive = 0x008080;  // an inhibited transmit frequency, model-only cells
constexpr Colour kColourYellow = 0x00FFFF;
constexpr Colour kColourWhite = 0xFFFFFF;
constexpr Colour kColourGrey = 0x808080;

}  // namespace klr
