// Note texts from the overlay with their arguments filled in.
#include "model/input_notes.h"

#include <vector>

#include "model/number_text.h"
#include "texts/overlay_texts.h"
#include "texts/placeholders.h"

namespace klr {

std::string NoteText(const char* entry, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    cmcGTex& texts = cmcGTex::Current();
    // An overlay from before these notes still gets the facts, if not the wording.
    if (!texts.Exists(entry)) {
        std::string facts;
        // Without the entry, the values are joined with ": ", for example {"abc", "x"} gives "abc:
        // x".
        for (const std::string& value : values) facts += (facts.empty() ? "" : ": ") + value;
        return facts;
    }
    return FillPlaceholders(texts.GetText(entry, 0), values);
}

std::string UnitText(std::int64_t value, int divisor) {
    if (divisor <= 1) return std::to_string(value);
    int decimals = 0;
    // Each division by 10 adds one decimal, so divisor 100 gives 2 decimals.
    for (int d = divisor; d > 1; d /= 10) ++decimals;
    const std::int64_t whole = value / divisor;
    const std::int64_t part = (value < 0 ? -value : value) % divisor;
    // The minus sign is added by hand when the whole part is 0, since to_string(0) loses it: value
    // -5 with divisor 100 gives "-0.05".
    std::string text = (value < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." +
                       Format("%0*lld", decimals, static_cast<long long>(part));
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string RangeText(std::int64_t min, std::int64_t max, std::int64_t step, int divisor) {
    // The plain form is used only for whole units with step 1; any step or divisor gives the step
    // form.
    if (step == 1 && divisor <= 1) {
        return NoteText("GI_AppNote_Range", {UnitText(min, divisor), UnitText(max, divisor)});
    }
    return NoteText("GI_AppNote_RangeStep",
                    {UnitText(min, divisor), UnitText(max, divisor), UnitText(step, divisor)});
}

std::string Quoted(const std::string& typed) {
    std::string text = TrimText(typed);
    // The cut keeps 24 characters and adds "...", so a quoted text has at most 27 characters.
    if (text.size() > 24) text = text.substr(0, 24) + "...";
    return text;
}

}  // namespace klr
