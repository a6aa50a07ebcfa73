// CTCSS tones: list picks, name matching, and the receive tone carried over to transmit.
#include "model/tone_codec.h"

#include <cctype>

#include "model/choice_codec.h"
#include "model/number_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// std::toupper is given the character as unsigned char, because passing a negative char value to
// it is undefined behaviour.
std::string Upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Writes the code as three octal digits, highest first, then 'i' when the inverted flag is set and
// 'N' when it is not. For example, dtcsCode 83 (binary 001 010 011) gives "123N".
std::string DtcsText(const ToneSetting& t) {
    return Format("%d%d%d%c", (t.dtcsCode >> 6) & 7, (t.dtcsCode >> 3) & 7, t.dtcsCode & 7,
                  (t.flags & ToneSetting::kInverted) ? 'i' : 'N');
}

// Clears the DTCS and inverted flags first, so every CTCSS setting, including no tone, leaves a
// plain CTCSS tone. kNoTone also clears the in-use flag and resets the index to 0.
void SetCtcss(ToneSetting& t, int value) {
    t.flags &= static_cast<std::uint8_t>(~(ToneSetting::kDtcs | ToneSetting::kInverted));
    if (value == kNoTone) {
        t.flags &= static_cast<std::uint8_t>(~ToneSetting::kInUse);
        t.ctcssIndex = 0;
    } else {
        t.flags |= ToneSetting::kInUse;
        t.ctcssIndex = static_cast<std::uint16_t>(value);
    }
}

}  // namespace

std::vector<std::string> CtcssToneNames() {
    std::vector<std::string> names;
    cmcGTex& overlay = cmcGTex::Current();
    for (int n = 0;; ++n) {
        std::string line = overlay.GetText("GI_AppItem_Ctcss", n);
        if (!line.empty() && line[0] == '#') break;
        size_t start = 0;
        while (start <= line.size()) {
            size_t comma = line.find(',', start);
            std::string name =
                line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // Empty pieces between two commas are kept, so indexes stay in step with their
            // positions. Only the empty tail after a last comma, or an empty line, adds nothing:
            // "A,,B," adds "A", "", "B".
            if (!(comma == std::string::npos && name.empty())) names.push_back(name);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return names;
}

int MatchToneName(const std::vector<std::string>& names, const std::string& text) {
    std::string t = Upper(TrimText(text));
    if (t.empty()) return -1;
    int first = -1;
    int matches = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k].size() < t.size()) continue;
        if (Upper(names[k].substr(0, t.size())) != t) continue;
        if (first < 0) first = static_cast<int>(k);
        ++matches;
    }
    // A single letter must match exactly one name; a longer text may match several and gives the
    // first. With names {"AB","AC","BD"}, "a" gives -1, "b" gives 2 and "ab" gives 0.
    if (matches == 1 || (matches > 1 && t.size() > 1)) return first;
    return -1;
}

bool ToneCodec(CellCall& c, ListRecord& rec, bool tx) {
    ToneSetting& tone = tx ? rec.txTone : rec.rxTone;
    // Taken before anything changes, so that a later copy to transmit knows whether both sides
    // were equal before this edit.
    const bool rxWasTx = rec.rxTone == rec.txTone;
    c.AlignRight();

    // A pick made from the FlexDtcs cell leaves the CTCSS tone alone. It puts the tone's DTCS text
    // into the editor, fully selected, and reports no change.
    if (c.Pick() && c.rq.owner && c.rq.owner->cell && c.rq.owner->cell->id == FlexDtcs) {
        if (c.rq.refreshEditor) {
            c.rq.outText = DtcsText(tone);
            c.rq.selStart = 0;
            c.rq.selLength = static_cast<int>(c.rq.outText.size());
            c.rq.refreshEditor(c.rq, 0);
        }
        return false;
    }

    // A tone that is not in use maps to kNoTone, so the choice list shows its no-tone entry.
    int value = tone.InUse() ? tone.ctcssIndex : kNoTone;
    bool changed = ChoiceCodec(c, "GI_Sheet_Sel_Ctcss", value);
    if (changed) SetCtcss(tone, value);
    // When no choice was made, a committed text outside editing is matched against the tone names.
    // Text that matches no name leaves the tone as it was.
    if (!changed && c.TextCommit() && !c.Editing()) {
        int k = MatchToneName(CtcssToneNames(), c.rq.inText);
        if (k >= 0) {
            SetCtcss(tone, k);
            changed = true;
        }
    }
    // Any typed character except space in the grid opens an empty editor for a name.
    if (!changed && c.Grid() && c.TypedChar() && c.Key() != RK_Space) c.OpenEditor("");
    // A receive change carries over to transmit only when both sides were equal before it; a
    // transmit change never touches receive.
    if (changed && !tx && rxWasTx) rec.txTone = rec.rxTone;

    if (changed) {
        // The shown choice follows the new tone.
        int shown = tone.InUse() ? tone.ctcssIndex : kNoTone;
        // A separate CellCall on a blank capsule for the same cell runs ChoiceCodec only to obtain
        // the display text of the new choice.
        cmcCellCapsule probe;
        probe.cell = c.rq.cell;
        CellCall display(probe, c.app, c.dialogs);
        ChoiceCodec(display, "GI_Sheet_Sel_Ctcss", shown);
        c.Show(probe.outText);
    }
    // While not editing, a transmit tone that is in use and equal to the receive tone shows a
    // centred "<-" in place of its name.
    if (tx && !c.Editing() && tone.InUse() && tone == rec.rxTone) {
        c.Show("<-");
        c.AlignCentre();
    }
    return changed;
}

}  // namespace klr
