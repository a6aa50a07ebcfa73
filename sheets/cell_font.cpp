// Font settings: seven comma-separated fields, each optional.
#include "sheets/cell_font.h"

#include <charconv>
#include <cstdlib>

#include "sheets/text_scan.h"

namespace klr {

namespace {

// Points and pixels are always converted at this fixed 96 dots per inch, whatever the output
// device.
constexpr int kDpi = 96;

// Rounded a*b/c, as the platform's fonts convert points and pixels.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so a*b cannot overflow int before the division.
    long long p = static_cast<long long>(a) * b;
    // Half of c is added with the sign of p, and division truncates toward zero, so halves round
    // away from zero. For example, SetSize(10) gives MulDiv(10,96,72) = 996/72 = 13, so height
    // becomes -13. Size() then gives -MulDiv(-13,72,96) = -(-984/96) = 10.
    long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(q);
}

struct NamedValue {
    const char* name;
    int value;
};

const NamedValue kCharsets[] = {
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};
const NamedValue kStyles[] = {
    {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
const NamedValue kPitches[] = {{"fpDefault", fpDefault}, {"fpVariable", fpVariable}, {"fpFixed", fpFixed}};

// The scan is linear and needs an exact, case-sensitive match. value is left untouched when no row
// matches.
template <size_t N>
bool Lookup(const NamedValue (&table)[N], std::string_view name, int& value) {
    for (const NamedValue& row : table) {
        if (name == row.name) {
            value = row.value;
            return true;
        }
    }
    return false;
}

// Leading blanks, an optional sign and digits; false when there are no digits.
bool ParseInt(std::string_view text, int& value) {
    text = TrimBlanks(text);
    // from_chars does not accept a leading '+', so it is removed here; '-' is accepted. Characters
    // after the digits are ignored, so "12pt" reads as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end != text.data();
}

// A height or size field: a number, or "%" and a percentage of the current value (never 0).
bool ScaledValue(std::string_view field, int current, int& result) {
    field = TrimBlanks(field);
    if (!field.empty() && field.front() == '%') {
        int p = 0;
        if (!ParseInt(field.substr(1), p)) return false;
        // Example: current 10 with "%50" gives 5. A result that truncates to 0, such as "%1" of
        // 10, is replaced by 1.
        result = static_cast<int>(static_cast<long long>(current) * p / 100);
        if (result == 0) result = 1;
        return true;
    }
    int v = 0;
    // A plain 0 is rejected, which leaves the property unchanged.
    if (!ParseInt(field, v) || v == 0) return false;
    result = v;
    return true;
}

}  // namespace

int cmcFont::Size() const { return -MulDiv(height, 72, kDpi); }

void cmcFont::SetSize(int points) { height = -MulDiv(points, kDpi, 72); }

void ApplyFontSpec(cmcFont& font, std::string_view fields) {
    int field = 0;
    size_t start = 0;
    // Using <= lets an empty last field after a trailing comma still be visited. Anything after
    // the seventh field is ignored.
    while (field < 7 && start <= fields.size()) {
        size_t comma = fields.find(',', start);
        std::string_view text =
            fields.substr(start, comma == std::string_view::npos ? fields.npos : comma - start);
        // name is trimmed on both sides and serves the table lookups. Only the face field uses the
        // raw text.
        std::string_view name = TrimBlanks(text);
        int v = 0;
        switch (field) {
        case 0:
            if (Lookup(kCharsets, name, v)) font.charset = v;
            break;
        case 1: {
            // Leading blanks only: a face name may end in a space.
            while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
            if (!text.empty()) font.face = std::string(text);
            break;
        }
        case 2: {
            Colour c;
            if (ColourByName(std::string(name), c)) font.colour = c;
            break;
        }
        case 3:
            // The height field scales the signed pixel height directly. The size field below works
            // in points through Size and SetSize, so "%200" doubles the points and converts back
            // to pixels.
            if (ScaledValue(text, font.height, v)) font.height = v;
            break;
        case 4:
            if (ScaledValue(text, font.Size(), v)) font.SetSize(v);
            break;
        // Example: "fsBold+fsItalic" gives 3. Old styles are cleared only at the first recognised
        // name, so a field with no known style keeps the previous styles. Unknown parts are
        // skipped.
        case 5: {
            bool first = true;
            size_t s = 0;
            while (s <= name.size()) {
                size_t plus = name.find('+', s);
                std::string_view part =
                    TrimBlanks(name.substr(s, plus == std::string_view::npos ? name.npos : plus - s));
                if (Lookup(kStyles, part, v)) {
                    if (first) font.styles = 0;
                    first = false;
                    font.styles |= static_cast<std::uint8_t>(v);
                }
                if (plus == std::string_view::npos) break;
                s = plus + 1;
            }
            break;
        }
        case 6:
            if (Lookup(kPitches, name, v)) font.pitch = static_cast<std::uint8_t>(v);
            break;
        }
        ++field;
        // A field with no comma after it is the last one.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

}  // namespace klr
