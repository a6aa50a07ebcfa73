// Frequencies: the typed MHz snapped to the channel grid, transmit inhibit on the transmit side.
#include "model/frequency_codec.h"

#include "model/frequency_grid.h"
#include "model/input_notes.h"
#include "model/number_text.h"

namespace klr {

namespace {

// Typed MHz as a grid frequency; nothing (and the reason told) for any other text.
std::optional<std::uint32_t> TypedFrequency(CellCall& c) {
    const std::string typed = Quoted(c.rq.inText);
    const std::optional<double> mhz = ReadDecimal(c.rq.inText);
    // A negative number gets its own note. Zero, text that is not a number, and values of 1000 MHz
    // or more all get the general refusal below.
    if (mhz && *mhz < 0) {
        c.Refuse(NoteText("GI_AppNote_NegativeFrequency", {typed}));
        return std::nullopt;
    }
    if (!mhz || *mhz <= 0 || *mhz >= 1000) {
        c.Refuse(NoteText("GI_AppNote_NotFrequency", {typed}));
        return std::nullopt;
    }
    // MHz is rounded to whole Hz, so "446.0062" gives 446006200.
    const auto hz = static_cast<std::uint32_t>(*mhz * 1000000.0 + 0.5);
    // Example: for 446006200 the base is 446006000, which is on neither grid, and 446006250 is on
    // the 6.25 kHz grid. The value is stored snapped and the user is told, because it differs from
    // what was typed.
    const std::optional<std::uint32_t> snapped = SnapFrequency(hz);
    if (!snapped) {
        c.Refuse(NoteText("GI_AppNote_OffGrid", {typed}));
    } else if (*snapped != hz) {
        c.Limit(NoteText("GI_AppNote_Snapped", {typed, FrequencyText(*snapped)}));
    }
    return snapped;
}

}  // namespace

bool FrequencyCodec(CellCall& c, ListRecord& rec, bool tx) {
    bool changed = false;
    // `side` is a reference into the record, so storing through it changes rxHz or txHz directly.
    std::uint32_t& side = tx ? rec.txHz : rec.rxHz;
    if (c.TextCommit()) {
        if (auto snapped = TypedFrequency(c)) {
            // A receive commit marks the row in use. When transmit equalled receive (shown as
            // "<-"), transmit is moved along too, which is why this test must run before `side` is
            // written.
            if (!tx) {
                rec.inUse = true;
                if (rec.txHz == rec.rxHz) rec.txHz = *snapped;
            }
            side = *snapped;
            changed = true;
        }
    }
    if (c.Grid()) {
        // On the transmit cell, Space or Backspace toggles transmit inhibit instead of editing. On
        // the receive cell they open the editor, which is empty for a row not in use.
        if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
            if (tx) {
                rec.txInhibit = !rec.txInhibit;
                changed = true;
            } else {
                c.OpenEditor(rec.inUse ? FrequencyText(side) : std::string(), true);
            }
        } else if (c.KeyIs('.')) {
            // FrequencyText always contains '.', so the selection covers the decimals: "446.00625"
            // gives point 4 and selects 5 characters.
            std::string text = FrequencyText(side);
            int point = static_cast<int>(text.find('.')) + 1;
            c.OpenEditorWith(text, point, static_cast<int>(text.size()) - point);
        } else if (c.KeyIs('=') && tx) {
            // '=' on the transmit cell opens the editor on the receive frequency, fully selected,
            // so pressing Enter copies it to transmit.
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
    // The inhibit text wins over "<-". A row not in use shows nothing at all, whichever text was
    // chosen.
    if (tx && rec.txInhibit) {
        text = "Inhibit";
        c.AlignCentre();
        c.SetFontColour(kColourOlive);
    } else if (tx && rec.txHz == rec.rxHz) {
        text = "<-";
        c.AlignCentre();
    }
    if (!rec.inUse) text.clear();
    // A frequency the radio cannot tune is kept (the user may be planning) but marked, so that
    // the warning check stops a write.
    if (rec.inUse && !(tx && rec.txInhibit) && !InRadioBand(side)) {
        c.Warn(NoteText("GI_AppNote_OutOfBand",
                        {FrequencyText(side), FrequencyText(kBandLowHz), FrequencyText(kBandHighHz)}));
    }
    c.Show(text);
    return changed;
}

}  // namespace klr
