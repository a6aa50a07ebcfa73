// Set mode, common settings, MAP27, scrambler, DTMF, CTCSS, user characters and maker settings.
#include "model/cell_places.h"
#include "model/cell_table.h"
#include "model/choice_codec.h"
#include "model/digit_codecs.h"
#include "model/number_text.h"
#include "model/numbering_codecs.h"
#include "model/text_codecs.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Cell handlers for the settings, common, MAP27, scrambler, DTMF, CTCSS, user-character and maker
// sheets, listed in kSettingCells and exposed through SettingCells. Most rows bind a cell to one
// place in the memory image (a byte, word, long or bit field) through shared choice, integer,
// timer and text codecs. A few helpers run after the codec to add an off mark, a warning or grey
// text. Several bytes hold more than one setting: kScrambler packs four scrambler fields, and
// bytes 11, 144, 145 and 158 share bits between rows. IfFrequency does its own BCD encoding and
// display.
constexpr int kUserChars = 224;
constexpr int kScrambler = 1256;  // bits 7-6 sync capture, 5-4 tone timing, 3 type, 1-0 group
// One code byte per scrambler index. The selection in byte 154 is 1-based into these bytes, so
// selection 2 reads byte 1259.
constexpr int kScramblerCodes = 1258;

// Drops ChoiceAt's change result, for rows that need no repaint.
void Choice(CellCall& c, const char* list, const Place& p) { ChoiceAt(c, list, p); }

// A value followed by an overlay mark when it is 0 (unless the editor opens).
void U8WithOffMark(CellCall& c, int a, const char* mark) {
    IntegerAt(c, AtByte(a), Range(0, 255));
    // The mark is added only when not editing, so the editor opens on the bare number; otherwise a
    // stored 0 reads as the number followed by the off text.
    if (!c.Editing() && c.m.GetByte(a) == 0) c.Show(c.rq.outText + cmcGTex::Current().GetText(mark, 0));
}

// A signed byte limited to its range and written back on every request.
void SignedLevel(CellCall& c, int a, int min, int max) {
    std::int64_t v = ReadPlace(c.m, AtSignedByte(a));
    IntegerCodec(c, v, Range(min, max, true));
    // v is written back unconditionally, so whatever IntegerCodec leaves in it reaches the image
    // even when nothing was typed.
    WritePlace(c.m, AtSignedByte(a), v);
}

void ScramblerSetting(CellCall& c) {
    Choice(c, "GI_Sheet_Sel_Scrambler", AtByte(154));
    int s = c.m.GetByte(154);
    // Selection 0 needs no code. Any other selection warns when its code byte is 0; selection 1
    // checks kScramblerCodes itself.
    if (s != 0 && c.m.GetByte(kScramblerCodes - 1 + s) == 0) c.rq.warning = true;
}

void ScramblerCodeChoice(CellCall& c) {
    // This cell only displays the code of row c.Index() and warns when it is 0; editing happens in
    // the CL_Scrm_Code row on the same byte.
    int code = c.m.GetByte(kScramblerCodes + c.Index());
    std::string text = Format("Code=%d", code);
    if (code == 0) {
        c.rq.warning = true;
        text += cmcGTex::Current().GetText("GI_AppInd_ScrmCodeOff", 0);
    }
    c.Show(text);
}

// Group code, synchronous capture and tone timing do not apply to the second scrambler type.
void GreyWithScramblerType(CellCall& c) {
    // Bit 3 of kScrambler is the type bit; when it is set, only the font colour changes and the
    // value is still shown.
    if (c.m.GetByte(kScrambler) & 0x08) c.SetFontColour(kColourGrey);
}

// The IF frequency: sign, and five BCD digits of MHz and kHz.
void IfFrequency(CellCall& c) {
    // The image changes only on a committed text; every other request just redraws from the stored
    // bytes.
    if (c.TextCommit()) {
        double x = ReadReal(KeepChars(c.rq.inText, "-.", 9));
        bool negative = x < 0;
        double a = negative ? -x : x;
        // The magnitude is capped at 99.975 and the sign kept apart, to go into bit 7 of byte 16.
        if (a > 99.975) a = 99.975;
        // k is the value in thousandths, rounded: 45.025 gives 45025.
        int k = static_cast<int>(a * 1000 + 0.5);
        // Only multiples of 25 are stored. Any other input leaves bytes 16 to 18 as they were, so
        // the old value is redisplayed.
        if (k % 25 == 0) {
            // BCD packing of 45025: byte 18 gets 0x25, byte 17 gets 0x50, and byte 16 gets 0x04,
            // plus 0x80 when negative.
            c.m.SetByte(18, static_cast<std::uint8_t>((k / 10 % 10) * 16 + k % 10));
            c.m.SetByte(17, static_cast<std::uint8_t>((k / 1000 % 10) * 16 + k / 100 % 10));
            c.m.SetByte(16, static_cast<std::uint8_t>((negative ? 128 : 0) + k / 10000 % 10));
        }
    }
    std::uint8_t b16 = c.m.GetByte(16);
    // Printing BCD nibbles as hex yields decimal digits: bytes 0x04, 0x50 and 0x25 give "
    // 45.02500", with the sign or a space in front.
    std::string text =
        Format("%c%2X.%03X00", (b16 & 0x80) ? '-' : ' ', ((b16 & 0x0F) << 4) | (c.m.GetByte(17) >> 4),
               ((c.m.GetByte(17) & 0x0F) << 8) | c.m.GetByte(18));
    c.Show(text);
    NumberKeys(c, text, ".-");
}

// Each row names a cell, the models it applies to (every row here uses Any) and its handler.
// Enable rows use EnableBitCodec with indices 0 to 13. Ringer and beep levels share list and byte
// 144 as high and low nibble, and vox delay and gain share byte 145 the same way. DTMF rows are 13
// bytes apart, each passing the byte just before its digits. User characters are 22-byte patterns
// starting at kUserChars, which the opening text also draws on.
const CellRow kSettingCells[] = {
    {CL_Set_SysInfoEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 0); }},
    {CL_Set_BacklightEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 1); }},
    {CL_Set_Backlight, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Backlight", AtBits(158, 0, 2)); }},
    {CL_Set_RingerSetEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 2); }},
    {CL_Set_RingerLevel, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Ringer", AtBits(144, 4, 4)); }},
    {CL_Set_BeepLevelSetEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 3); }},
    {CL_Set_BeepLevel, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Ringer", AtBits(144, 0, 4)); }},
    {CL_Set_Contrast, ModelOnly::Any, [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Contrast", AtByte(150)); }},
    {CL_Set_ContrastEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 6); }},
    {CL_Set_SquelchSetEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 7); }},
    {CL_Set_SquelchLevel, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(147), Range(0, 255)); }},
    {CL_Set_AFMinLevelSetEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 8); }},
    {CL_Set_AFMinLevel, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(148), Range(0, 255)); }},
    {CL_Set_CompanderEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 9); }},
    {CL_Set_CompanderOn, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_OnOff", AtBits(158, 7, 1)); }},
    {CL_Set_MicGainEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 10); }},
    {CL_Set_MicGain, ModelOnly::Any, [](CellCall& c) { Choice(c, "GI_Sheet_Sel_MicGain", AtByte(149)); }},
    {CL_Set_VoxGainEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 11); }},
    {CL_Set_VoxGain, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_VoxGain", AtBits(145, 0, 4)); }},
    {CL_Set_VoxDelayEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 12); }},
    {CL_Set_VoxDelay, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_VoxDelay", AtBits(145, 4, 4)); }},
    {CL_Set_ScramblerEnable, ModelOnly::Any, [](CellCall& c) { EnableBitCodec(c, 13); }},
    {CL_Set_Scrambler, ModelOnly::Any, ScramblerSetting},
    {CL_ScrmSel, ModelOnly::Any, ScramblerCodeChoice},

    {CL_Comm_CloneComment1, ModelOnly::Any, [](CellCall& c) { TextCodec(c, 576, 16); }},
    {CL_Comm_CloneComment2, ModelOnly::Any, [](CellCall& c) { TextCodec(c, 592, 16); }},
    {CL_Comm_OpeningText, ModelOnly::Any, [](CellCall& c) { CharTextCodec(c, 4405, 12, kUserChars, true); }},
    {CL_Comm_PasswordEnable, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(191, 6, 1)); }},
    {CL_Comm_CloneOutEnable, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtBits(191, 7, 1)); }},
    {CL_Comm_StartupScreen, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Comm_StartScr", AtBits(191, 3, 1)); }},
    {CL_Comm_TalkATimer, ModelOnly::Any, [](CellCall& c) { U8WithOffMark(c, 185, "GI_AppInd_TimerOff2"); }},
    {CL_Comm_TalkAIntervalTimer, ModelOnly::Any,
     [](CellCall& c) { U8WithOffMark(c, 186, "GI_AppInd_TimerOff2"); }},
    {CL_Comm_TOTTimer, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(187), Range(0, 255)); }},
    {CL_Comm_TOTPenaltyTimer, ModelOnly::Any,
     [](CellCall& c) { U8WithOffMark(c, 188, "GI_AppInd_TimerOff2"); }},
    {CL_Comm_RSSIL0, ModelOnly::Any, [](CellCall& c) { SignedLevel(c, 4339, -120, -100); }},
    {CL_Comm_RSSIL2, ModelOnly::Any, [](CellCall& c) { SignedLevel(c, 4340, -100, -70); }},
    {CL_Comm_BeepFreq_Low, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtWord(176), Range(400, 3000)); }},
    {CL_Comm_BeepFreq_High1, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(178), Range(400, 3000)); }},
    {CL_Comm_BeepFreq_High2, ModelOnly::Any,
     [](CellCall& c) { IntegerAt(c, AtWord(180), Range(400, 3000)); }},
    {CL_Comm_DialledCallEnable, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4239, 6, 1)); }},
    {CL_Comm_ManualHunt_Cps, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable", AtBits(4239, 5, 1)); }},

    {CL_MAP27_Enable, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_Enable_I", AtByte(4212)); }},
    {CL_Map27_ConnectionSpeed, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Map27Baud", AtWord(4304)); }},
    {CL_Map27_T0, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtLong(4306), Range(0, 15000)); }},
    {CL_Map27_T2, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtLong(4314), Range(0, 15000)); }},
    {CL_Map27_T3, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtLong(4318), Range(0, 15000)); }},
    {CL_Map27_N2, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4327), Range(0, 20)); }},
    {CL_Map27_N3, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(4328), Range(0, 255)); }},

    {CL_Scrm_Type, ModelOnly::Any,
     [](CellCall& c) {
         // The greying of group code, capture and timing depends on this bit, so a changed type
         // must repaint those other cells too.
         if (ChoiceAt(c, "GI_Sheet_Sel_Scrm_Type", AtBits(kScrambler, 3, 1))) c.repaint |= kRepaintAll;
     }},
    {CL_Scrm_GroupCode, ModelOnly::Any,
     [](CellCall& c) {
         IntegerParams p = Range(0, 3);
         // The 2-bit group field, 0..3, is handled with an offset of 1.
         p.offset = 1;
         IntegerAt(c, AtBits(kScrambler, 0, 2), p);
         // Greying is applied after the codec has produced its text, so only the colour changes.
         GreyWithScramblerType(c);
     }},
    {CL_Scrm_SynchronousCapture, ModelOnly::Any,
     [](CellCall& c) {
         // Synchronous capture uses bits 7-6 of kScrambler and is greyed for the second type, like
         // the group code.
         Choice(c, "GI_Sheet_Sel_Scrm_Syn", AtBits(kScrambler, 6, 2));
         GreyWithScramblerType(c);
     }},
    {CL_Scrm_ToneStartTiming, ModelOnly::Any,
     [](CellCall& c) {
         // Tone start timing uses bits 5-4 of kScrambler.
         Choice(c, "GI_Sheet_Sel_Scrm_Timing", AtBits(kScrambler, 4, 2));
         GreyWithScramblerType(c);
     }},
    {CL_Scrm_Code, ModelOnly::Any,
     [](CellCall& c) { U8WithOffMark(c, kScramblerCodes + c.Index(), "GI_AppInd_ScrmCodeOff"); }},

    {CL_DtmfDTMFDurationTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(1197), T8(100, false)); }},
    {CL_Dtmf1stDigitDurationTimer, ModelOnly::Any,
     [](CellCall& c) { TimerAt(c, AtByte(1198), T8(100, false)); }},
    {CL_DtmfAstaSharpDurationTimer, ModelOnly::Any,
     [](CellCall& c) { TimerAt(c, AtByte(1199), T8(100, false)); }},
    {CL_DtmfCode, ModelOnly::Any,
     [](CellCall& c) { HexDigitsCodec(c, 1205 + 13 * c.Index(), 1204 + 13 * c.Index(), 24); }},
    {CL_Ctcss_LockoutPenaltyTimer, ModelOnly::Any,
     [](CellCall& c) { TimerAt(c, AtByte(1188), T8(1, true)); }},
    {CL_Ctcss_CTCSSBurst, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Ctcss_Burst", AtBits(1190, 7, 1)); }},
    {CL_Ctcss_BurstTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(1189), T8(100, true)); }},
    {CL_Ctcss_UserCTCSS, ModelOnly::Any,
     [](CellCall& c) {
         // The user CTCSS word at 1191 uses TimerAt with its own parameters, divisor 10 and limits
         // 600..3000, instead of a T8 preset.
         TimerParams p;
         p.divisor = 10;
         p.min = 600;
         p.max = 3000;
         p.strip = 2;
         TimerAt(c, AtWord(1191), p);
     }},
    {CL_Pcg, ModelOnly::Any, [](CellCall& c) { CharPatternCodec(c, kUserChars + 22 * c.Index()); }},

    {CL_Maker_SQLDelay, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Misc_OnOff_I", AtBits(11, 7, 1)); }},
    {CL_Maker_SQLDelayResetTimer, ModelOnly::Any,
     [](CellCall& c) { TimerAt(c, AtByte(26), T8(1000, false)); }},
    {CL_Maker_SignalDetectTimer, ModelOnly::Any,
     [](CellCall& c) { TimerAt(c, AtByte(24), T8(1000, false)); }},
    {CL_Maker_NoiseDetectTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(25), T8(1000, false)); }},
    {CL_Maker_Attack, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(32), Range(0, 255)); }},
    {CL_Maker_Release, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(33), Range(0, 255)); }},
    {CL_Maker_PS, ModelOnly::Any, [](CellCall& c) { IntegerAt(c, AtByte(34), Range(0, 255)); }},
    {CL_Maker_TXPolarity, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Maker_DtcsPolarity", AtBits(11, 6, 1)); }},
    {CL_Maker_RXPolarity, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Maker_DtcsPolarity", AtBits(11, 5, 1)); }},
    {CL_Maker_Decode, ModelOnly::Any,
     [](CellCall& c) {
         // The byte at 35 is limited to 1..12 and handled with an offset of 11 passed to
         // IntegerAt.
         IntegerParams p = Range(1, 12);
         p.offset = 11;
         IntegerAt(c, AtByte(35), p);
     }},
    {CL_Maker_IFFrequency, ModelOnly::Any, IfFrequency},
    {CL_Maker_PLLReference, ModelOnly::Any,
     [](CellCall& c) { Choice(c, "GI_Sheet_Sel_Maker_PllRef", AtBits(11, 2, 1)); }},
    {CL_Maker_TXPLLFastTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(27), T8(1000, false)); }},
    {CL_Maker_RXPLLFastTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(28), T8(1000, false)); }},
    {CL_Maker_TXMuteTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(29), T8(1000, false)); }},
    {CL_Maker_RXMuteTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(30), T8(1000, false)); }},
    {CL_Maker_Let, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(36), T8(1000, false)); }},
    {CL_Maker_PSave_OffTimer, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(21), T8(100, false)); }},
    {CL_Maker_PSave_OnTimer1, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(22), T8(100, false)); }},
    {CL_Maker_PSave_OnTimer2, ModelOnly::Any, [](CellCall& c) { TimerAt(c, AtByte(23), T8(100, false)); }},
};

}  // namespace

std::span<const CellRow> SettingCells() { return kSettingCells; }

}  // namespace klr
