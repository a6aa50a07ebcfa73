// TextCodec, CharTextCodec and CharPatternCodec.
#include "model/text_codecs.h"

#include <array>
#include <vector>

#include "model/char_text_form.h"
#include "model/dialog_host.h"
#include "model/glyph_drawing.h"
#include "model/input_notes.h"
#include "model/number_text.h"

namespace klr {

namespace {

// The position is one-based and counts characters, not bytes.
void RefuseCharacter(CellCall& c, const ForeignChar& foreign) {
    c.Refuse(NoteText("GI_AppNote_BadCharacter",
                      {Quoted(c.rq.inText), foreign.character, std::to_string(foreign.position)}));
}

// Codes beyond the field's width are dropped, and the user told what was kept.
void CutToWidth(CellCall& c, std::vector<std::uint8_t>& codes, int w) {
    // Fits leave the codes untouched. Otherwise the note names the width and the text that was
    // kept.
    if (static_cast<int>(codes.size()) <= w) return;
    codes.resize(static_cast<size_t>(w));
    c.Limit(NoteText("GI_AppNote_TextCut",
                     {Quoted(c.rq.inText), std::to_string(w), CharCodesToText(codes.data(), w)}));
}

// Typed text as plain printable ASCII; nothing when a character is outside it.
std::optional<std::vector<std::uint8_t>> TypedAscii(CellCall& c) {
    const std::vector<int> chars = DecodeUtf8(c.rq.inText);
    std::vector<std::uint8_t> codes;
    for (size_t k = 0; k < chars.size(); ++k) {
        if (!IsPrintable(chars[k])) {
            const int ch = chars[k];
            // A negative code is shown as the hex byte -1 - code, and any other code as its UTF-8
            // text.
            RefuseCharacter(c,
                            {ch < 0 ? Format("\\x%02X", -1 - ch) : EncodeUtf8(ch), static_cast<int>(k) + 1});
            return std::nullopt;
        }
        codes.push_back(static_cast<std::uint8_t>(chars[k]));
    }
    return codes;
}

}  // namespace

// A refused text leaves the field unchanged. An accepted one fills all `w` bytes, padding with
// spaces.
bool TextCodec(CellCall& c, int a, int w) {
    bool changed = false;
    if (c.TextCommit() || c.Pick()) {
        if (std::optional<std::vector<std::uint8_t>> codes = TypedAscii(c)) {
            CutToWidth(c, *codes, w);
            for (int k = 0; k < w; ++k)
                c.m.SetByte(a + k, k < static_cast<int>(codes->size()) ? (*codes)[k] : ' ');
            changed = true;
        }
    }
    std::string text;
    for (int k = 0; k < w; ++k) {
        // Showing the cell also rewrites each unprintable byte of the field as a space, so
        // displaying can change the image.
        if (!IsPrintable(c.m.GetByte(a + k))) c.m.SetByte(a + k, ' ');
        text.push_back(static_cast<char>(c.m.GetByte(a + k)));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    c.Show(text);
    if (c.Grid()) {
        if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
            c.OpenEditor(text, true);
        } else if (c.Key() == RK_Enter || c.TypedChar()) {
            c.OpenEditor(text);
        }
    }
    return changed;
}

// Padding is 0 when the field is terminated and a space otherwise. The shown text stops at the
// first 0 or at `w`, and trailing spaces are trimmed only for unterminated fields.
bool CharTextCodec(CellCall& c, int a, int w, int userChars, bool terminated) {
    bool changed = false;
    if (c.TextCommit() || c.Pick()) {
        CharTextReading typed = ReadCharText(c.rq.inText);
        if (typed.foreign) {
            RefuseCharacter(c, *typed.foreign);
        } else {
            CutToWidth(c, typed.codes, w);
            for (int k = 0; k < w; ++k) {
                std::uint8_t v =
                    k < static_cast<int>(typed.codes.size()) ? typed.codes[k] : (terminated ? 0 : ' ');
                c.m.SetByte(a + k, v);
            }
            changed = true;
        }
    }
    std::vector<std::uint8_t> codes;
    for (int k = 0; k < w && c.m.GetByte(a + k) != 0; ++k) codes.push_back(c.m.GetByte(a + k));
    if (!terminated) {
        while (!codes.empty() && codes.back() == ' ') codes.pop_back();
    }
    std::string text = CharCodesToText(codes.data(), static_cast<int>(codes.size()));
    // On a canvas, the glyphs are drawn from the user character bytes at `userChars` (16 glyphs)
    // and the text is left empty, so nothing draws twice.
    if (c.rq.canvas) {
        // A 0 is appended as the end mark for DrawGlyphs.
        codes.push_back(0);
        DrawGlyphs(*c.rq.canvas, c.rq.rect, c.Cell().HorizontalAlign() == HAlign::Centre, codes.data(), w,
                   c.m.ReadView(userChars, 16 * kGlyphBytes), false);
        c.Show("");
    } else {
        c.Show(text);
    }
    // Enter and Backspace open the text entry with the current text, and a typed character opens
    // it with just that character. The call counts as handled even without a dialog host.
    if (c.Grid()) {
        if (c.Key() == RK_Enter || c.Key() == RK_Backspace) {
            if (c.dialogs) c.dialogs->OpenTextEntry(c.rq, text, true);
            c.result = HandleResult::Handled;
        } else if (c.TypedChar()) {
            if (c.dialogs) {
                c.dialogs->OpenTextEntry(c.rq, std::string(1, static_cast<char>(c.Key())), false);
            }
            c.result = HandleResult::Handled;
        }
    }
    return changed;
}

// A pick reads `inText` as 19 rows of 8 dots, where any character other than '0' sets a dot and
// missing dots stay clear. The leftmost dot is bit 7, so "10000001" gives 0x81. The whole glyph is
// cleared first, and rows fill bytes 1-19, so byte 0 stays 0.
bool CharPatternCodec(CellCall& c, int g) {
    bool changed = false;
    if (c.Pick()) {
        const std::string& dots = c.rq.inText;
        for (int k = 0; k < kGlyphBytes; ++k) c.m.SetByte(g + k, 0);
        for (int row = 0; row < 19; ++row) {
            std::uint8_t bits = 0;
            for (int dot = 0; dot < 8; ++dot) {
                size_t at = static_cast<size_t>(row * 8 + dot);
                if (at < dots.size() && dots[at] != '0') bits |= static_cast<std::uint8_t>(0x80 >> dot);
            }
            c.m.SetByte(g + 1 + row, bits);
        }
        changed = true;
    }
    if (c.rq.canvas) {
        std::uint8_t code[2] = {16, 0};
        DrawGlyphs(*c.rq.canvas, c.rq.rect, c.Cell().HorizontalAlign() == HAlign::Centre, code, 1,
                   c.m.ReadView(g, kGlyphBytes), true);
    }
    // Enter hands the 19 stored rows to the character editor.
    if (c.Grid() && c.Key() == RK_Enter) {
        std::array<std::uint8_t, 19> rows{};
        for (int row = 0; row < 19; ++row) rows[row] = c.m.GetByte(g + 1 + row);
        if (c.dialogs) c.dialogs->OpenCharEditor(c.rq, rows);
        c.result = HandleResult::Handled;
    }
    return changed;
}

}  // namespace klr
