// Frequencies: the typed MHz snapped to the channel grid, transmit inhibit on the transmit side.
#include "model/frequency_codec.h"

#include "model/frequency_grid.h"

namespace klr {

bool FrequencyCodec(CellCall& c, ListRecord& rec, bool tx) {
    bool changed = false;
    std::uint32_t& side = tx ? rec.txHz : rec.rxHz;
    if (c.TextCommit()) {
        if (auto snapped = SnapFrequency(ParseFrequencyText(c.rq.inText))) {
            if (!tx) {
                rec.inUse = true;
                if (rec.txHz == rec.rxHz) rec.txHz = *snapped;
            }
            side = *snapped;
            changed = true;
        }
    }
    if (c.Grid()) {
        if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
            if (tx) {
                rec.txInhibit = !rec.txInhibit;
                changed = true;
            } else {
                c.OpenEditor(rec.inUse ? FrequencyText(side) : std::string(), true);
            }
        } else if (c.KeyIs('.')) {
            std::string text = FrequencyText(side);
            int point = static_cast<int>(text.find('.')) + 1;
            c.OpenEditorWith(text, point, static_cast<int>(text.size()) - point);
        } else if (c.KeyIs('=') && tx) {
            std::string text = FrequencyText(rec.rxHz);
            c.OpenEditorWith(text, 0, static_cast<int>(text.size()));
        } else if (c.KeyIsDigit()) {
            c.OpenEditor("");
        } else if (c.Key() == RK_Enter) {
            c.OpenEditor(rec.inUse ? FrequencyText(side) : std::string());
        }
    }
    c.AlignRight();
    std::string text = FrequencyText(side);
    if (tx && rec.txInhibit) {
        text = "Inhibit";
        c.AlignCentre();
        c.SetFontColour(kColourOlive);
    } else if (tx && rec.txHz == rec.rxHz) {
        text = "<-";
        c.AlignCentre();
    }
    if (!rec.inUse) text.clear();
    c.Show(text);
    return changed;
}

}  // namespace klr
