// HexDigitsCodec and DialDigitsCodec on packed nibble fields.
#include "model/digit_codecs.h"

#include <cctype>
#include <cstring>

#include "model/image_fields.h"
#include "model/input_notes.h"
#include "model/number_text.h"

namespace klr {

namespace {

// Nibble i of the field at address a in the image.
int Nib(const cmcEeprom& m, int a, int i) {
    // The even nibble index is the high half of byte i/2, so the high half comes first: i = 3
    // reads the low nibble of byte a + 1.
    std::uint8_t b = m.GetByte(a + i / 2);
    return i % 2 == 0 ? b >> 4 : b & 0x0F;
}

// Read-modify-write of one byte, so the other nibble of that byte keeps its value; the codecs here
// pass only values 0-15.
void SetNib(cmcEeprom& m, int a, int i, int v) {
    std::uint8_t b = m.GetByte(a + i / 2);
    m.SetByte(a + i / 2, i % 2 == 0 ? static_cast<std::uint8_t>((b & 0x0F) | (v << 4))
                                    : static_cast<std::uint8_t>((b & 0xF0) | (v & 0x0F)));
}

// Only in a grid. Space or Backspace opens the editor on the current text with the extra flag set.
// Enter, or a typed character from `extra` other than a blank, opens it with the flag left at its
// default.
void NumberEditorKeys(CellCall& c, const std::string& text, const char* extra) {
    if (!c.Grid()) return;
    if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
        c.OpenEditor(text, true);
    } else if (c.Key() == RK_Enter ||
               (c.TypedChar() && std::strchr(extra, c.Key()) != nullptr && c.Key() != ' ')) {
        c.OpenEditor(text);
    }
}

// The typed digits a cell takes, blanks dropped; nothing (and the user told which character
// is not taken) when another character is there. More than `limit` digits are cut, with a note.
std::optional<std::string> TypedDigits(CellCall& c, const std::string& allowed, int limit) {
    // Tabs and spaces are skipped anywhere in the text, so "12 34" counts as four digits.
    std::string digits;
    for (char ch : c.rq.inText) {
        if (ch == ' ' || ch == '\t') continue;
        if (allowed.find(ch) == std::string::npos) {
            // A single character outside `allowed` refuses the whole text, and the field keeps its
            // old digits because the codec then writes nothing.
            c.Refuse(NoteText("GI_AppNote_NotDigits", {Quoted(c.rq.inText), std::string(1, ch), allowed}));
            return std::nullopt;
        }
        digits.push_back(ch);
    }
    // Example: limit 3 and typed "12 345" gives "12345", cut to "123", and the note quotes the
    // typed text and the kept digits.
    if (static_cast<int>(digits.size()) > limit) {
        digits.resize(static_cast<size_t>(limit));
        c.Limit(NoteText("GI_AppNote_DigitsCut", {Quoted(c.rq.inText), std::to_string(limit), digits}));
    }
    return digits;
}

}  // namespace

// A commit clears all maxDigits nibbles to 0, writes one nibble per typed digit and stores the
// digit count in its own byte. '*' is stored as 14 and '#' as 15. Typed "1a#" becomes nibbles 1,
// 10, 15 with count 3 and is shown as "1A#"; a typed E or F is shown back as '*' or '#'.
bool HexDigitsCodec(CellCall& c, int a, int countAddress, int maxDigits) {
    static const char kShown[] = "0123456789ABCD*#";
    bool changed = false;
    std::optional<std::string> typed;
    if (c.TextCommit()) typed = TypedDigits(c, "0123456789ABCDEFabcdef*#", maxDigits);
    if (typed) {
        const std::string& t = *typed;
        for (int i = 0; i < maxDigits; ++i) SetNib(c.m, a, i, 0);
        for (size_t i = 0; i < t.size(); ++i) {
            char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
            if (ch == '*') ch = 'E';
            if (ch == '#') ch = 'F';
            int v = IsDigitChar(ch) ? ch - '0' : ch - 'A' + 10;
            SetNib(c.m, a, static_cast<int>(i), v);
        }
        c.m.SetByte(countAddress, static_cast<std::uint8_t>(t.size()));
        changed = true;
    }
    // A count larger than the field is cut back on every call, even without a commit, so the
    // display loop below never reads past the field; this repair does not set `changed`.
    if (c.m.GetByte(countAddress) > maxDigits) {
        c.m.SetByte(countAddress, static_cast<std::uint8_t>(maxDigits));
    }
    std::string text;
    // kShown has 16 entries, so every nibble value 0-15 has a character.
    for (int i = 0; i < c.m.GetByte(countAddress); ++i) text.push_back(kShown[Nib(c.m, a, i)]);
    c.Show(text);
    NumberEditorKeys(c, text, "0123456789abcdefABCDEF*#");
    return changed;
}

// A commit first fills the whole field with the filler 15, so the nibble after the last typed
// digit ends the number. TypedDigits lets only digits, plus '*' and '#' with starHash, through, so
// star is stored as 10 and hash as 11.
bool DialDigitsCodec(CellCall& c, int a, int fieldDigits, int limit, bool starHash) {
    bool changed = false;
    std::optional<std::string> typed;
    if (c.TextCommit()) typed = TypedDigits(c, starHash ? "0123456789*#" : "0123456789", limit);
    if (typed) {
        const std::string& t = *typed;
        for (int i = 0; i < fieldDigits; ++i) SetNib(c.m, a, i, 15);
        for (size_t i = 0; i < t.size(); ++i) {
            int v = 15;
            if (IsDigitChar(t[i])) {
                v = t[i] - '0';
            } else if (starHash) {
                v = t[i] == '*' ? 10 : 11;
            }
            SetNib(c.m, a, static_cast<int>(i), v);
        }
        changed = true;
    }
    // Nibbles at or beyond the input limit are forced to filler on every call, so a stored number
    // never has more than `limit` digits.
    for (int i = limit; i < fieldDigits; ++i) SetNib(c.m, a, i, 15);
    std::string text;
    int i = 0;
    // The shown text stops at the first nibble that is not a showable digit, and 10 or 11 stop it
    // when starHash is off.
    for (; i < fieldDigits; ++i) {
        int v = Nib(c.m, a, i);
        if (v <= 9) {
            text.push_back(static_cast<char>('0' + v));
        } else if (starHash && (v == 10 || v == 11)) {
            text.push_back(v == 10 ? '*' : '#');
        } else {
            break;
        }
    }
    // Everything after that stop is rewritten as filler. For example, nibbles 1, 2, 12, 5 are
    // shown as "12" and stored as 1, 2, 15, 15. Like the cut above, this repair does not report a
    // change.
    for (; i < fieldDigits; ++i) SetNib(c.m, a, i, 15);
    c.Show(text);
    NumberEditorKeys(c, text, "0123456789*#");
    return changed;
}

}  // namespace klr
