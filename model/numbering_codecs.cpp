// Numbering codecs over UnitNumber. Invalid numbers are never stored; they show dashes and warn.
#include "model/numbering_codecs.h"

#include <cstring>

#include "model/image_fields.h"
#include "model/input_notes.h"
#include "model/number_text.h"
#include "model/unit_number.h"

namespace klr {

namespace {

// Typed text that is not what the cell takes: nothing stored, the user told what it takes.
void RefuseNumber(CellCall& c, const char* takes) {
    // The note quotes the typed text and names what the cell takes.
    c.Refuse(NoteText("GI_AppNote_NotValid", {Quoted(c.rq.inText), NoteText(takes, {})}));
}

// The typed text as a whole number; nothing for other text.
std::optional<int> TypedWhole(const std::string& text) {
    // Only plain digits after trimming are accepted, so "-5", "1.0" and "12 3" give nothing. The
    // 9-digit cap keeps stoi within int range.
    const std::string t = TrimText(text);
    if (t.empty() || t.size() > 9 || KeepChars(t, "") != t) return std::nullopt;
    return std::stoi(t);
}

}  // namespace

// Acts only on grid calls. Space and Backspace pass `true` to the editor, and Enter or a digit
// open it plainly. A typed character other than space opens it too when it is in `extra`.
void NumberKeys(CellCall& c, const std::string& text, const char* extra) {
    if (!c.Grid()) return;
    if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
        c.OpenEditor(text, true);
    } else if (c.Key() == RK_Enter || c.KeyIsDigit() ||
               (c.TypedChar() && c.Key() != ' ' && std::strchr(extra, c.Key()) != nullptr)) {
        c.OpenEditor(text);
    }
}

// The typed number is the shown prefix, and the byte is written only when PrefixOk accepts it. On
// display, a stored byte above 127 counts as prefix 0, and the shown prefix is zero-padded to
// three digits, so 7 shows as "007".
bool PrefixCodec(CellCall& c, int a) {
    bool changed = false;
    UnitNumber u(kSchemeMpt);
    int stored = c.m.GetByte(a);
    if (c.TextCommit()) {
        UnitNumber n(kSchemeMpt);
        const std::optional<int> typed = TypedWhole(c.rq.inText);
        if (typed) n.SetShownPrefix(*typed);
        if (typed && n.PrefixOk()) {
            c.m.SetByte(a, static_cast<std::uint8_t>(n.prefix));
            stored = n.prefix;
            changed = true;
        } else {
            RefuseNumber(c, "GI_AppNote_TakesPrefix");
        }
    }
    u.SetPrefix(stored > 127 ? 0 : stored);
    std::string text = Format("%03d", u.ShownPrefix());
    c.Show(text);
    NumberKeys(c, text);
    return changed;
}

// The stored ident is 2 * typed - 4000, and only 2..8100 is stored, so the typed fleet must be
// 2001..6050. For example, 2005 stores 10, and the display turns it back into 2000 + 10 / 2 =
// 2005. An out-of-range stored value is still shown, with a warning. `oldBase` gets the value from
// before any change.
bool FleetNumberCodec(CellCall& c, int a, int* oldBase) {
    bool changed = false;
    int stored = GetB16(c.m, a);
    if (oldBase) *oldBase = stored;
    if (c.TextCommit()) {
        const std::optional<int> typed = TypedWhole(c.rq.inText);
        const std::int64_t ident = typed ? 2 * static_cast<std::int64_t>(*typed) - 4000 : -1;
        if (ident >= 2 && ident <= 8100) {
            SetB16(c.m, a, static_cast<int>(ident));
            stored = static_cast<int>(ident);
            changed = true;
        } else {
            RefuseNumber(c, "GI_AppNote_TakesFleet");
        }
    }
    if (stored < 2 || stored > 8100) c.rq.warning = true;
    std::string text = std::to_string(2000 + stored / 2);
    c.Show(text);
    NumberKeys(c, text);
    return changed;
}

namespace {

// Display and checks of an MPT member of a kind; true when the number is shown.
void ShowMember(CellCall& c, UnitNumber& u, int kind) {
    // The member is bad when UnitNumber rejects it or it exceeds the highest address stored for
    // the kind. Bad members show dashes and a warning. Only the digits of the text go to the
    // editor, so dashes open an empty editor.
    int highest = GetB16(c.m, kind == kKindGroup ? kHighestGrpAddr : kHighestIndAddr);
    bool bad = !u.NumberOk() || highest < u.ShownMember();
    std::string text = bad ? "---" : std::to_string(u.ShownMember());
    if (bad) c.rq.warning = true;
    c.Show(text);
    NumberKeys(c, KeepChars(text, ""));
}

}  // namespace

// The display is built from the stored ident and the kind's fleet base, which applies whether the
// typed member was stored or refused.
bool MemberCodec(CellCall& c, int a, int kind) {
    bool changed = false;
    UnitNumber u(kSchemeMpt, kind, c.m);
    int base = kind == kKindGroup ? u.grpBase : u.indBase;
    u.SetFromFleetAndIdent(base, GetB16(c.m, a));
    if (c.TextCommit()) {
        UnitNumber n(kSchemeMpt, kind, c.m);
        const std::optional<int> typed = TypedWhole(c.rq.inText);
        if (typed) n.SetMember(base, *typed);
        if (typed && n.numberValid) {
            SetB16(c.m, a, n.ident);
            u.SetFromFleetAndIdent(base, n.ident);
            changed = true;
        } else {
            RefuseNumber(c, "GI_AppNote_TakesMember");
        }
    }
    ShowMember(c, u, kind);
    return changed;
}

// Individual is tried before group, and the first kind that takes the member is stored along with
// its 2-bit kind field. A member valid in both kinds is therefore stored as individual. The
// display reads the kind back from the image.
bool MemberEitherCodec(CellCall& c, int a, int kindAddress, int kindShift) {
    bool changed = false;
    if (c.TextCommit()) {
        const std::optional<int> member = TypedWhole(c.rq.inText);
        for (int kind : {kKindIndividual, kKindGroup}) {
            if (!member) break;
            UnitNumber n(kSchemeMpt, kind, c.m);
            n.SetMember(kind == kKindGroup ? n.grpBase : n.indBase, *member);
            if (n.numberValid) {
                SetB16(c.m, a, n.ident);
                SetBits(c.m, kindAddress, kindShift, 2, kind);
                changed = true;
                break;
            }
        }
        if (!changed) RefuseNumber(c, "GI_AppNote_TakesMember");
    }
    int kind = GetBits(c.m, kindAddress, kindShift, 2);
    UnitNumber u(kSchemeMpt, kind, c.m);
    u.SetFromFleetAndIdent(kind == kKindGroup ? u.grpBase : u.indBase, GetB16(c.m, a));
    ShowMember(c, u, kind);
    return changed;
}

// Exactly two characters are accepted. They are checked by dialling them with a fixed member, 900
// for group and 200 otherwise. The display shows the raw stored byte, with a warning when that
// byte does not make a valid number.
bool DefaultFleetCodec(CellCall& c, int a, int kind) {
    bool changed = false;
    const char* member = kind == kKindGroup ? "900" : "200";
    if (c.TextCommit()) {
        std::string t = TrimText(c.rq.inText);
        UnitNumber n(kSchemeCps, kind, c.m);
        if (t.size() == 2 && n.ParseDialled(t + member, kind) && n.numberValid) {
            c.m.SetByte(a, static_cast<std::uint8_t>(n.fleet));
            changed = true;
        } else {
            RefuseNumber(c, "GI_AppNote_TakesDefaultFleet");
        }
    }
    UnitNumber u(kSchemeCps, kind, c.m);
    u.SetDialled(c.m.GetByte(a), kind == kKindGroup ? 900 : 200);
    if (!u.numberValid) c.rq.warning = true;
    std::string text = std::to_string(c.m.GetByte(a));
    c.Show(text);
    NumberKeys(c, text);
    return changed;
}

// At most 5 characters are accepted. With `special`, 8101..8191 is stored and shown as the raw
// ident, bypassing the dialled check. On display, ident 0 is empty when `emptyAllowed`, a valid
// ident shows as fleet then member, and anything else shows dashes. Editing a dashed cell opens an
// empty editor.
bool CpsNumberCodec(CellCall& c, int a, int kind, bool special, bool emptyAllowed) {
    bool changed = false;
    if (c.TextCommit()) {
        std::string t = TrimText(c.rq.inText);
        if (t.size() <= 5) {
            const std::int64_t v = TypedWhole(t).value_or(-1);
            UnitNumber n(kSchemeCps, kind, c.m);
            if (special && v >= 8101 && v <= 8191) {
                SetB16(c.m, a, static_cast<int>(v));
                changed = true;
            } else if (n.ParseDialled(t, kind) && n.numberValid) {
                SetB16(c.m, a, n.ident);
                changed = true;
            }
        }
        if (!changed) RefuseNumber(c, "GI_AppNote_TakesCpsNumber");
    }
    int ident = GetB16(c.m, a);
    UnitNumber u(kSchemeCps, kind, c.m);
    u.SetFromIdent(ident);
    std::string text;
    bool bad = false;
    if (emptyAllowed && ident == 0) {
        text.clear();
    } else if (special && ident >= 8101 && ident <= 8191) {
        text = std::to_string(ident);
    } else if (u.numberValid) {
        text = Format("%d%d", u.ShownFleet(), u.ShownMember());
    } else {
        text = "---";
        bad = true;
        c.rq.warning = true;
    }
    c.Show(text);
    NumberKeys(c, text);
    if (bad && c.Editing()) c.OpenEditorWith("", 0, 0);
    return changed;
}

// The prefix byte is at `a` and the 16-bit ident at `a + 1`. Both are written together only when
// prefix and number both pass. Parsing starts from the stored prefix. Up to 8 characters are
// allowed.
bool CpsFullNumberCodec(CellCall& c, int a) {
    bool changed = false;
    if (c.TextCommit()) {
        std::string t = TrimText(c.rq.inText);
        UnitNumber n(kSchemeCps, kKindGroup, c.m);
        n.SetPrefix(c.m.GetByte(a));
        if (t.size() <= 8 && n.ParseDialled(t, kKindGroup) && n.PrefixOk() && n.numberValid) {
            c.m.SetByte(a, static_cast<std::uint8_t>(n.prefix));
            SetB16(c.m, a + 1, n.ident);
            changed = true;
        } else {
            RefuseNumber(c, "GI_AppNote_TakesCpsFullNumber");
        }
    }
    UnitNumber u(kSchemeCps, kKindGroup, c.m);
    u.SetPrefix(c.m.GetByte(a));
    u.SetFromIdent(GetB16(c.m, a + 1));
    bool bad = !(u.PrefixOk() && u.numberValid);
    std::string text = bad ? "--------" : Format("%d%d%d", u.ShownPrefix(), u.ShownFleet(), u.ShownMember());
    if (bad) c.rq.warning = true;
    c.Show(text);
    NumberKeys(c, text);
    // The editor is opened empty only when Enter starts the edit of a dashed cell.
    if (bad && c.Editing() && c.Key() == RK_Enter) c.OpenEditorWith("", 0, 0);
    return changed;
}

// Accepted codes are 20-29, 90-99, 200-299 and 900-999, and anything else, including non-numbers
// read as -1, is refused. They are stored as ASCII digits over three bytes, with 0 padding, so 25
// becomes '2', '5', 0. On display, digits are read up to the first non-digit. A hidden cell shows
// empty text but still stores.
bool ShortCodeCodec(CellCall& c, int a, bool hidden) {
    bool changed = false;
    if (c.TextCommit()) {
        const std::int64_t n = TypedWhole(c.rq.inText).value_or(-1);
        bool two = (n >= 20 && n <= 29) || (n >= 90 && n <= 99);
        bool three = (n >= 200 && n <= 299) || (n >= 900 && n <= 999);
        if (two || three) {
            std::string digits = std::to_string(n);
            for (int k = 0; k < 3; ++k) {
                c.m.SetByte(a + k,
                            k < static_cast<int>(digits.size()) ? static_cast<std::uint8_t>(digits[k]) : 0);
            }
            changed = true;
        } else {
            RefuseNumber(c, "GI_AppNote_TakesShortCode");
        }
    }
    std::string digits;
    for (int k = 0; k < 3 && IsDigitChar(c.m.GetByte(a + k)); ++k) {
        digits.push_back(static_cast<char>(c.m.GetByte(a + k)));
    }
    std::string text = hidden || digits.empty() ? std::string() : std::to_string(std::stoi(digits));
    c.Show(text);
    NumberKeys(c, text);
    return changed;
}

}  // namespace klr
