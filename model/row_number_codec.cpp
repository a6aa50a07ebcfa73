// Row numbers: white numbers, a yellow mark on the first free row, white marks further down.
#include "model/row_number_codec.h"

#include "model/number_text.h"
#include "texts/overlay_texts.h"

namespace klr {

void RowNumberCodec(CellCall& c, int first, int valid) {
    int i = c.Index();
    if (i < valid) {
        c.Show(Format("%d ", first + i));
        c.SetFontColour(kColourWhite);
    } else if (i == valid) {
        c.Show(cmcGTex::Current().GetText("GI_AppInd_OutofCh", 0));
        c.SetFontColour(kColourYellow);
    } else {
        c.Show(cmcGTex::Current().GetText("GI_AppInd_OutofCh", 1));
        c.SetFontColour(kColourWhite);
    }
}

}  // namespace klr
