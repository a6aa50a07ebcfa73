// Integer and timer codecs.
#include "model/integer_codecs.h"

#include <algorithm>
#include <cmath>

#include "model/input_notes.h"
#include "model/number_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

std::int64_t Wrap(std::int64_t v, std::int64_t min, std::int64_t max) {
    // Stepping past either end lands on the other end: with min 0 and max 10, 11 becomes 0 and -1
    // becomes 10.
    if (v < min) return max;
    if (v > max) return min;
    return v;
}

bool Clamp(std::int64_t& value, const IntegerParams& p) {
    // Returns true only when it moved the value, so a repair counts as a change.
    if (!p.clamp || (value >= p.min && value <= p.max)) return false;
    value = std::clamp(value, p.min, p.max);
    return true;
}

// Typed text to a stored value: refused (with the reason) unless it is a decimal number; a
// number off the step or outside the range is stored at its nearest allowed value, and the
// user is told which.
bool CommitInteger(CellCall& c, std::int64_t& value, const IntegerParams& p) {
    // The range is given in shown units, with the offset added.
    const std::string takes = RangeText(p.min + p.offset, p.max + p.offset, p.step);
    const std::optional<double> typed = ReadDecimal(c.rq.inText);
    if (!typed) {
        c.Refuse(NoteText("GI_AppNote_NotNumber", {Quoted(c.rq.inText), takes}));
        return false;
    }
    // The offset is removed before the step is applied, so steps count from stored 0. Example:
    // offset 1, step 5 and range 0-50 with typed "23" gives 22, then 20, shown as "21".
    std::int64_t n = RoundHalfAway(*typed) - p.offset;
    if (p.step != 1) n = RoundHalfAway(static_cast<double>(n) / p.step) * p.step;
    value = std::clamp(n, p.min, p.max);
    // Any difference between the shown result and the typed number gives a note, including a
    // fraction such as "2.5" that was rounded.
    if (static_cast<double>(value + p.offset) != *typed) {
        c.Limit(
            NoteText("GI_AppNote_Limited", {Quoted(c.rq.inText), takes, std::to_string(value + p.offset)}));
    }
    return true;
}

}  // namespace

bool IntegerCodec(CellCall& c, std::int64_t& value, const IntegerParams& p) {
    bool changed = false;
    if (c.TextCommit()) changed = CommitInteger(c, value, p);
    // The repair runs before the value is shown, so a stored value outside the range is displayed
    // already fixed.
    changed |= Clamp(value, p);
    c.Show(p.replacement ? *p.replacement : std::to_string(value + p.offset));
    if (c.Grid()) {
        if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
            // The result is truncated to a multiple of the step: with step 3, value 7 plus Space
            // gives 10 and then 9. With max 30, value 30 plus Space wraps to 0.
            std::int64_t v = Wrap(value + (c.Key() == RK_Space ? p.step : -p.step), p.min, p.max);
            if (p.step > 1) v = v / p.step * p.step;
            value = v;
            changed = true;
            c.Show(p.replacement ? *p.replacement : std::to_string(value + p.offset));
        } else if (c.KeyIsDigit() || c.Key() == RK_Enter || (c.KeyIs('-') && p.min < 0)) {
            c.OpenEditor(std::to_string(value + p.offset));
        }
    }
    // A second repair catches a value that stepping left outside the range.
    changed |= Clamp(value, p);
    return changed;
}

std::string TimerText(std::int64_t value, int divisor, int strip) {
    // The whole part is padded to 3 places. Value 25 with divisor 10 gives "  2.500".
    std::string t = Format("%3lld.%03lld", static_cast<long long>(value / divisor),
                           static_cast<long long>((value * 1000 / divisor) % 1000));
    // Zeros come off first, and the point only once no decimals are left. With strip 3, "  2.500"
    // gives "  2.5". With strip 4, value 20 gives "  2.000", then "  2.", then "  2".
    for (int k = 0; k < strip && !t.empty(); ++k) {
        char last = t.back();
        if (last != '0' && last != '.') break;
        t.pop_back();
        if (last == '.') break;
    }
    return t;
}

bool TimerCodec(CellCall& c, std::int64_t& value, const TimerParams& p) {
    bool changed = false;
    if (c.TextCommit()) {
        const std::string takes = RangeText(p.min, p.max, 1, p.divisor);
        if (const std::optional<double> x = ReadDecimal(c.rq.inText)) {
            const double units = *x * p.divisor;
            // The added 0.0005 keeps a typed value such as 0.3 from truncating one unit low
            // through float error. Digits beyond the divisor are cut, not rounded: 2.57 with
            // divisor 10 stores 25 and notes "2.5".
            value = std::clamp(static_cast<std::int64_t>((*x + 0.0005) * p.divisor), p.min, p.max);
            if (std::abs(static_cast<double>(value) - units) > 1e-6) {
                c.Limit(
                    NoteText("GI_AppNote_Limited", {Quoted(c.rq.inText), takes, UnitText(value, p.divisor)}));
            }
            changed = true;
        } else {
            c.Refuse(NoteText("GI_AppNote_NotNumber", {Quoted(c.rq.inText), takes}));
        }
    }
    auto text = [&] {
        // The off text is shown only when the call carries no key. A keyed call, including a
        // stepped one, shows the number.
        if (c.Key() == 0 && p.zeroIsOff && value == 0) {
            return cmcGTex::Current().GetText("GI_AppInd_TimerOff", 0);
        }
        return TimerText(value, p.divisor, p.strip);
    };
    c.Show(text());
    if (c.Grid()) {
        if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
            value = Wrap(value + (c.Key() == RK_Space ? 1 : -1), p.min, p.max);
            changed = true;
            c.Show(text());
        } else if (c.KeyIsDigit() || c.KeyIs('.') || c.Key() == RK_Enter) {
            // The editor always opens on the number, never on the off text.
            c.OpenEditor(TimerText(value, p.divisor, p.strip));
        }
    }
    return changed;
}

}  // namespace klr
