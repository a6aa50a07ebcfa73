// Conventional channels: every cell works on the channel record of its row, which is written
// back after a change.
#include "model/cell_table.h"
#include "model/choice_codec.h"
#include "model/frequency_codec.h"
#include "model/tone_codec.h"

namespace klr {

namespace {

// A choice on a field of the channel record.
template <typename Field>
void RecordChoice(CellCall& c, const char* list, Field& field) {
    int v = static_cast<int>(field);
    if (ChoiceCodec(c, list, v)) {
        field = static_cast<Field>(v);
        c.StoreRecord();
    }
}

const CellRow kChannelCells[] = {
    {CL_PersConv_FreqRx, ModelOnly::Any,
     [](CellCall& c) {
         if (FrequencyCodec(c, c.rec, false)) c.StoreRecord();
     }},
    {CL_PersConv_FreqTx, ModelOnly::Any,
     [](CellCall& c) {
         if (FrequencyCodec(c, c.rec, true)) c.StoreRecord();
     }},
    {CL_PersConv_Nar, ModelOnly::Any,
     [](CellCall& c) { RecordChoice(c, "GI_Sheet_Sel_Ch_Nar", c.rec.narrow); }},
    {CL_PersConv_ToneRx, ModelOnly::Any,
     [](CellCall& c) {
         if (ToneCodec(c, c.rec, false)) c.StoreRecord();
     }},
    {CL_PersConv_ToneTx, ModelOnly::Any,
     [](CellCall& c) {
         if (ToneCodec(c, c.rec, true)) c.StoreRecord();
     }},
    {CL_PersConv_Tot, ModelOnly::Any,
     [](CellCall& c) { RecordChoice(c, "GI_Sheet_Sel_Misc_OnOff2", c.rec.timeOutTimer); }},
    {CL_PersConv_RfPower, ModelOnly::Any,
     [](CellCall& c) { RecordChoice(c, "GI_Sheet_Sel_Ch_RfPower", c.rec.rfPower); }},
    {CL_PersConv_Lockout, ModelOnly::Any,
     [](CellCall& c) { RecordChoice(c, "GI_Sheet_Sel_Ch_Lockout", c.rec.lockout); }},
    // The channel record holds no scan tag: the cell always shows the choice of value 1.
    {CL_PersConv_ScanTag, ModelOnly::Any,
     [](CellCall& c) {
         int v = 1;
         ChoiceCodec(c, "GI_Sheet_Sel_Misc_OnOff2", v);
     }},
};

}  // namespace

std::span<const CellRow> ChannelCells() { return kChannelCells; }

}  // namespace klr
