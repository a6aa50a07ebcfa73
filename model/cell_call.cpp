// Editor opening and display-text conventions shared by every codec.
#include "model/cell_call.h"

#include "model/number_text.h"
#include "platform/ui_services.h"
#include "sheets/canvas.h"
#include "texts/overlay_texts.h"

namespace klr {

// Sets result to OpenEditor, which Editing() reports, so any later Show in the same request leaves
// the editor's text and selection as set here.
void CellCall::OpenEditor(const std::string& currentText, bool asEnter) {
    result = HandleResult::OpenEditor;
    // The Enter form is taken for asEnter, Enter, key 0 or any key outside printable ASCII
    // 32..126, such as a function key. A printable key such as '7' instead starts the text as "7",
    // with the caret at 1 and nothing selected.
    if (asEnter || rq.key == RK_Enter || !(rq.key >= 32 && rq.key <= 126)) {
        rq.outText = TrimText(currentText);
        rq.selStart = 0;
        rq.selLength = static_cast<int>(rq.outText.size());
        typedEditor = false;
    } else {
        rq.outText = std::string(1, static_cast<char>(rq.key));
        rq.selStart = 1;
        rq.selLength = 0;
        typedEditor = true;
    }
}

void CellCall::OpenEditorWith(const std::string& text, int selStart, int selLength) {
    result = HandleResult::OpenEditor;
    rq.outText = text;
    rq.selStart = selStart;
    rq.selLength = selLength;
    typedEditor = true;  // keep the chosen selection
}

void CellCall::Show(const std::string& text) {
    if (Editing()) return;
    rq.outText = text;
    rq.selStart = 0;
    rq.selLength = static_cast<int>(text.size());
}

void CellCall::AlignRight() {
    // The horizontal alignment bits are cleared through kLayoutHAlignMask and then set to 2 here,
    // or to 1 in AlignCentre; the other layout bits are kept.
    rq.cell->layout = static_cast<std::uint8_t>((rq.cell->layout & ~kLayoutHAlignMask) | 2);
}

void CellCall::AlignCentre() {
    rq.cell->layout = static_cast<std::uint8_t>((rq.cell->layout & ~kLayoutHAlignMask) | 1);
}

void CellCall::SetFontColour(Colour colour) {
    // Without a canvas, the colour request is dropped.
    if (rq.canvas) rq.canvas->SetFontColour(colour);
}

bool CellCall::Confirm(const char* entry) const {
    cmcGTex& texts = cmcGTex::Current();
    return Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), texts.GetWholeText(entry), MsgIcon::Warning,
                           MsgButtons::OkCancel) == MsgAnswer::Ok;
}

void CellCall::ResetFromTemplate(int a, int n) {
    // Copies [a, a+n) of the main image one byte at a time; an n of 0 or less copies nothing.
    for (int k = 0; k < n; ++k) m.SetByte(a + k, app.TemplateImage.GetByte(a + k));
}

void CellCall::StoreRecord() {
    // Reading the record back after the write leaves rec as the image now holds it, not as the
    // codec left it.
    WriteRecord(rec, m);
    ReloadRecord();
}

void CellCall::ReloadRecord() { rec = ReadRecord(rec.kind, rec.index, m); }

void CellCall::JumpTo(int id, int index, int key) {
    rq.jump = 1;
    // The category comes from the current cell, so the jump stays within that category.
    rq.jumpCategory = static_cast<std::int32_t>(rq.cell->category);
    rq.jumpId = id;
    rq.jumpIndex = index;
    rq.repeatKey = key;
}

}  // namespace klr
