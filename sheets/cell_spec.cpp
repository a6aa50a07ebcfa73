// Cell specifications: the attribute characters and items, the cell identity, counters and
// caption escapes.
#include "sheets/cell_spec.h"

#include <charconv>
#include <string>

#include "platform/ui_services.h"
#include "sheets/colour_names.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Macros may name other macros; a chain this deep can only be a loop in the definitions.
constexpr int kMacroDepthLimit = 32;

// Every malformed or unavailable counter reference ends here, and [[noreturn]] lets callers go on
// as if the number they read were valid.
[[noreturn]] void CounterError() { Fatal("Ch No. Error"); }

// substr clamps to the length of s, so a string shorter than the prefix gives a shorter piece that
// compares unequal instead of throwing.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Value after the first "=", or false when there is none.
bool ValueAfterEquals(std::string_view item, std::string_view& value) {
    size_t eq = item.find('=');
    // Only the first "=" splits the item, so "PopupMenu=a=b" gives "a=b"; an item ending in "="
    // gives an empty value and true.
    if (eq == std::string_view::npos) return false;
    value = item.substr(eq + 1);
    return true;
}

// Leading blanks, optional sign, digits; the rest is ignored. 0 without digits.
int Decimal(std::string_view s) {
    s = TrimBlanks(s);
    // std::from_chars accepts a leading "-" but not "+", so the plus is dropped here: "+12" gives
    // 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    // The result code is ignored, so v keeps 0 when there are no digits or the number overflows;
    // "12ab" gives 12 and "ab" gives 0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// "@ch" and exactly one digit at pos; pos moves past it. Anything else is a definition fault.
int CounterNumber(std::string_view s, size_t& pos, const CellCounters* counters) {
    if (!counters) CounterError();
    // The prefix must be followed by at least one more character, so "@ch" alone fails here.
    if (s.substr(pos, 3) != "@ch" || pos + 3 >= s.size()) CounterError();
    char d = s[pos + 3];
    if (d < '0' || d > '9') CounterError();
    // A second digit is refused rather than read as one counter: "@ch12" is fatal, so only
    // counters 0 to 9 can be named.
    if (pos + 4 < s.size() && s[pos + 4] >= '0' && s[pos + 4] <= '9') CounterError();
    pos += 4;
    return d - '0';
}

// "@chN" optionally followed by "+" and a decimal number, spaces ignored; cut to 6 characters.
std::string CounterExpression(std::string_view expr, const CellCounters* counters) {
    // Blanks are removed first, so "@ch3 + 5" is read as "@ch3+5".
    std::string compact;
    for (char c : expr) {
        if (c != ' ') compact += c;
    }
    size_t pos = 0;
    int n = CounterNumber(compact, pos, counters);
    long long value = (*counters)[static_cast<size_t>(n)];
    // Only "+" is understood after the counter; any other tail, such as "-2", is ignored and the
    // bare counter value is used. With counter 3 holding 7, "@ch3+5" gives "12".
    if (pos < compact.size() && compact[pos] == '+')
        value += Decimal(std::string_view(compact).substr(pos + 1));
    std::string text = std::to_string(value);
    // The leading six characters are kept, so 1234567 becomes "123456".
    if (text.size() > 6) text.resize(6);
    return text;
}

void ApplyIdentity(cmcCellObj& cell, std::string_view text, CellCounters* counters) {
    // A category ends at the first "." that is not escaped.
    for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (text[i] == '.' && (i == 0 || text[i - 1] != '\\')) {
            // Without an unescaped dot the category is left as it was and the whole text names the
            // cell.
            cell.category = CategoryByName(std::string(text.substr(0, i)));
            text.remove_prefix(i + 1);
            break;
        }
    }
    // The id runs to the first "[" or ":", so "Name[2]:x" gives the id "Name", index 2 and
    // parameter "x".
    size_t end = text.find_first_of("[:");
    cell.id = CellIdByName(std::string(text.substr(0, end)));
    // The index is reset here so that an identity without brackets never keeps an index from an
    // earlier "%" item.
    cell.index = 0;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end);
    if (text.front() == '[') {
        size_t close = text.find(']');
        // When "]" is missing, everything after "[" counts as the index text.
        std::string_view inside = text.substr(1, close == std::string_view::npos ? text.npos : close - 1);
        std::string_view trimmed = TrimBlanks(inside);
        // "[@chN]" takes the counter's current value, and anything after its digit is ignored;
        // otherwise the text is read as a decimal, so "[ 3 ]" gives 3.
        if (!trimmed.empty() && trimmed.front() == '@') {
            size_t pos = 0;
            int n = CounterNumber(trimmed, pos, counters);
            cell.index = (*counters)[static_cast<size_t>(n)];
        } else {
            cell.index = Decimal(inside);
        }
        text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
    }
    // The colon is searched for only after the bracket, so a ":" inside the brackets never starts
    // the parameter. Without a colon, the cell's parameter keeps its earlier value.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return;
    std::string parameter;
    std::string_view rest = text.substr(colon + 1);
    // A backslash is removed and the character after it is kept as it is, so "a\:b" gives "a:b"; a
    // trailing lone backslash is dropped.
    for (size_t i = 0; i < rest.size();) {
        if (rest[i] == '\\') {
            ++i;
            if (i >= rest.size()) break;
        }
        size_t n = CharLength(rest, i);
        parameter.append(rest.substr(i, n));
        i += n;
    }
    cell.parameter = std::move(parameter);
}

void ApplyCounterItem(std::string_view item, CellCounters* counters) {
    size_t pos = 0;
    int n = CounterNumber(item, pos, counters);
    // The tail is trimmed, so "@ch2 ++" also increments. "@ch2=+3" sets 3. Any other tail leaves
    // the counter alone.
    std::string_view rest = TrimBlanks(item.substr(pos));
    if (rest == "++") {
        ++(*counters)[static_cast<size_t>(n)];
    } else if (!rest.empty() && rest.front() == '=') {
        (*counters)[static_cast<size_t>(n)] = Decimal(rest.substr(1));
    }
}

// This forward declaration is needed because macro items make ApplyItem and ApplyAttributes call
// each other.
void ApplyAttributes(cmcCellObj& cell, std::string_view text, CellCounters* counters, int depth);

void ApplyItem(cmcCellObj& cell, std::string_view item, CellCounters* counters, int depth) {
    std::string_view value;
    // Prefixes are tested in this order and the first match wins, so "FontX=..." is handled as a
    // Font item. Items matching no prefix are ignored.
    if (StartsWith(item, "$")) {
        if (depth >= kMacroDepthLimit)
            Fatal("Cell macros nest too deep.\n'" + std::string(item.substr(1)) + "'");
        // "$name" is expanded to the text "CellModel_name" from the current text table and applied
        // as attribute text one level deeper. The depth check stops macros that name each other.
        std::string macro = cmcGTex::Current().GetText("CellModel_" + std::string(item.substr(1)), 0);
        ApplyAttributes(cell, macro, counters, depth + 1);
    } else if (StartsWith(item, "Color")) {
        if (ValueAfterEquals(item, value)) ColourByName(std::string(value), cell.colour);
    } else if (StartsWith(item, "Font")) {
        if (ValueAfterEquals(item, value)) {
            // The first Font item starts from a copy of the parent's effective font, or a default
            // font if there is none. Later Font items in the same specification then change that
            // same copy.
            if (!cell.font) {
                const cmcFont* inherited = cell.parent ? cell.parent->EffectiveFont() : nullptr;
                cell.font = inherited ? *inherited : cmcFont{};
            }
            ApplyFontSpec(*cell.font, value);
        }
    } else if (StartsWith(item, "%")) {
        ApplyIdentity(cell, item.substr(1), counters);
    } else if (StartsWith(item, "@")) {
        ApplyCounterItem(item, counters);
    } else if (StartsWith(item, "ImageIndex")) {
        if (ValueAfterEquals(item, value)) cell.imageIndex = Decimal(value);
    } else if (StartsWith(item, "PopupMenu")) {
        if (ValueAfterEquals(item, value)) cell.popupMenu = std::string(value);
    } else if (StartsWith(item, "Flag") && item.size() >= 7 && item[4] >= '0' && item[4] <= '3' &&
               item[5] == '=' && (item[6] == '0' || item[6] == '1')) {
        // "FlagN=V" maps N to bit N+2, so Flag0 is 0x04 and Flag3 is 0x20. Characters after
        // position 6 are ignored.
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << (item[4] - '0' + 2));
        if (item[6] == '1') {
            cell.state |= bit;
        } else {
            cell.state &= static_cast<std::uint8_t>(~bit);
        }
    }
}

void SetBit(std::uint8_t& bits, std::uint8_t bit, bool on) {
    bits = on ? static_cast<std::uint8_t>(bits | bit) : static_cast<std::uint8_t>(bits & ~bit);
}

void SetAlign(std::uint8_t& layout, std::uint8_t mask, int shift, int value) {
    // The field is cleared before the new value is set, so a later alignment replaces an earlier
    // one: "^" after ">" leaves 1, not 3.
    layout = static_cast<std::uint8_t>((layout & ~mask) | (value << shift));
}

void ApplyAttributes(cmcCellObj& cell, std::string_view text, CellCounters* counters, int depth) {
    bool clear = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A "!" negates only the next character. Every other character, a blank included, resets
        // it, so "!S" clears selectable but "! S" sets it. The alignment characters ignore it.
        const bool wasClear = clear;
        clear = false;
        switch (c) {
        // An escaped character is skipped whole, so "\S" sets nothing. Because clear was already
        // reset, "!\S" also does nothing.
        case '\\': i += 1 + (i + 1 < text.size() ? CharLength(text, i + 1) : 0); continue;
        case '!': clear = true; break;
        case '(': {
            // An escaped ")" stays in the item (parameters may hold one).
            size_t close = i + 1;
            while (close < text.size() && text[close] != ')') {
                close += text[close] == '\\' && close + 1 < text.size() ? 1 + CharLength(text, close + 1)
                                                                        : CharLength(text, close);
            }
            if (close >= text.size()) close = text.npos;
            // An item without ")" runs to the end of the text. Its escapes are kept in the item,
            // and ApplyIdentity decodes them later.
            std::string_view item = text.substr(i + 1, close == text.npos ? text.npos : close - i - 1);
            ApplyItem(cell, item, counters, depth);
            i = close == text.npos ? text.size() : close + 1;
            continue;
        }
        case 'S': SetBit(cell.state, kStateSelectable, !wasClear); break;
        case 'T': SetBit(cell.state, kStateTail, !wasClear); break;
        case 'W': SetBit(cell.layout, kLayoutAutoWidth, !wasClear); break;
        case 'H': SetBit(cell.layout, kLayoutAutoHeight, !wasClear); break;
        case '+': SetBit(cell.layout, kLayoutJoined, !wasClear); break;
        case 'B': SetBit(cell.layout, kLayoutBottomLine, !wasClear); break;
        case '<': SetAlign(cell.layout, kLayoutHAlignMask, 0, 0); break;
        case '^': SetAlign(cell.layout, kLayoutHAlignMask, 0, 1); break;
        case '>': SetAlign(cell.layout, kLayoutHAlignMask, 0, 2); break;
        case '~': SetAlign(cell.layout, kLayoutVAlignMask, 2, 0); break;
        case '-': SetAlign(cell.layout, kLayoutVAlignMask, 2, 1); break;
        case '_': SetAlign(cell.layout, kLayoutVAlignMask, 2, 2); break;
        default: break;
        }
        // The loop advances by whole characters, so the second byte of a double-byte character is
        // never read as a flag letter.
        i += CharLength(text, i);
    }
}

void ApplyCaption(cmcCellObj& cell, std::string_view raw, const CellCounters* counters) {
    std::string_view text = TrimControls(raw);
    // An empty caption resets the optional, which means "no caption" rather than an empty string.
    if (text.empty()) {
        cell.caption.reset();
        return;
    }
    std::string caption;
    caption.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '\\') {
            size_t n = CharLength(text, i);
            caption.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (++i >= text.size()) break;
        const char e = text[i];
        // The escapes are "\N" or "\n" for a line break, "\_" for a blank and "\(expr)" for a
        // counter expression; any other escaped character is kept as it is, so "\\" gives "\".
        if (e == 'N' || e == 'n') {
            caption += '\n';
            ++i;
        } else if (e == '_') {
            caption += ' ';
            ++i;
        } else if (e == '(') {
            // The expression ends at the first ")" with no escape handling; without one, it takes
            // the rest of the caption.
            size_t close = text.find(')', i + 1);
            caption += CounterExpression(text.substr(i + 1, close == text.npos ? text.npos : close - i - 1),
                                         counters);
            i = close == text.npos ? text.size() : close + 1;
        } else {
            size_t n = CharLength(text, i);
            caption.append(text.substr(i, n));
            i += n;
        }
    }
    cell.caption = std::move(caption);
}

}  // namespace

int CountCellSpecs(std::string_view line) {
    int n = 0;
    // ForEachCellSpec always reports the last piece, so an empty line counts 1 and "a|b|" counts
    // 3.
    ForEachCellSpec(line, [&n](std::string_view) { ++n; });
    return n;
}

void ParseCellSpec(cmcCellObj& cell, std::string_view entry, CellCounters* counters) {
    cell.Reset();
    // The counters pointer is on the cell only during parsing and is cleared at the end, so the
    // cell never keeps a pointer to the caller's counters.
    cell.counters = counters;
    std::string attributes;
    std::string caption;
    bool inBraces = false;
    for (size_t i = 0; i < entry.size();) {
        const char c = entry[i];
        // Braces do not nest: a "{" inside braces is kept as attribute text, a "}" outside them
        // stays in the caption, and several brace groups are joined into one attribute text.
        if (c == '{' && !inBraces) {
            inBraces = true;
            ++i;
        } else if (c == '}' && inBraces) {
            inBraces = false;
            ++i;
        } else {
            size_t n = CharLength(entry, i);
            (inBraces ? attributes : caption).append(entry.substr(i, n));
            i += n;
        }
    }
    // Attributes come before the caption, so the caption sees counter changes made in the same
    // specification. With ch1 at 4, "{(@ch1++)}No.\(@ch1)" gives "No.5".
    ApplyAttributes(cell, attributes, counters, 0);
    ApplyCaption(cell, caption, counters);
    cell.counters = nullptr;
}

}  // namespace klr
