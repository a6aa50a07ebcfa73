// The table of typed input per cell family.
#include "tests/support/input_note_cases.h"

#include "sheets/cell_names.h"

namespace klr::test {

// The table is built once, on the first call, as a function-local static and returned by
// reference, so every caller reads the same vector.
const std::vector<InputNoteCase>& InputNoteCases() {
    // Short aliases keep each row on one line.
    constexpr Outcome S = Outcome::Stored;
    // Limited rows show the neighbouring value that was stored: "13" in steps of 3 becomes 12,
    // "5000" above 3000 becomes 3000, "95" against -100 to -70 becomes -70, "88.55" in steps of
    // 0.1 becomes 88.5, and the 17-character "Workshop 12 north" keeps its first 16.
    constexpr Outcome L = Outcome::Limited;
    // Refused rows have no shown text; their says part names the reason, such as the range, "not a
    // number" for "1e3", or the rejected character with its position counted from 1, so the "€" of
    // "Ab€" is at position 3.
    constexpr Outcome R = Outcome::Refused;
    // Each row names the cell as the command line does, then by category, id and index, then gives
    // the typed text, the expected outcome, the cell's text afterwards and a part of the note;
    // says is null when the text is stored as typed.
    static const std::vector<InputNoteCase> cases = {
        // A number in a range.
        {"CL_Comm_BeepFreq_Low", CT_Null, CL_Comm_BeepFreq_Low, 0, "1200", S, "1200", nullptr},
        {"CL_Comm_BeepFreq_Low", CT_Null, CL_Comm_BeepFreq_Low, 0, "abc", R, nullptr, "400 to 3000"},
        {"CL_Comm_BeepFreq_Low", CT_Null, CL_Comm_BeepFreq_Low, 0, "1e3", R, nullptr, "not a number"},
        {"CL_Comm_BeepFreq_Low", CT_Null, CL_Comm_BeepFreq_Low, 0, "5000", L, "3000", "3000 was stored"},
        // With a step, and below zero.
        {"CL_RSSIMarginLM1", CT_Null, CL_RSSIMarginLM1, 0, "13", L, "12", "in steps of 3"},
        {"CL_RSSIMarginLM1", CT_Null, CL_RSSIMarginLM1, 0, "-5", L, "0", "0 was stored"},
        {"CL_Comm_RSSIL2", CT_Null, CL_Comm_RSSIL2, 0, "-85", S, "-85", nullptr},
        {"CL_Comm_RSSIL2", CT_Null, CL_Comm_RSSIL2, 0, "95", L, "-70", "-100 to -70"},
        // A timer in tenths.
        {"CL_Ctcss_UserCTCSS", CT_Null, CL_Ctcss_UserCTCSS, 0, "88.5", S, "88.5", nullptr},
        {"CL_Ctcss_UserCTCSS", CT_Null, CL_Ctcss_UserCTCSS, 0, "88.55", L, "88.5", "in steps of 0.1"},
        {"CL_Ctcss_UserCTCSS", CT_Null, CL_Ctcss_UserCTCSS, 0, "400", L, "300.0", "60 to 300"},
        {"CL_Ctcss_UserCTCSS", CT_Null, CL_Ctcss_UserCTCSS, 0, "1e3", R, nullptr, "not a number"},
        // A channel frequency.
        {"CT_Conv.CL_PersConv_FreqRx[0]", CT_Conv, CL_PersConv_FreqRx, 0, "446.00625", S, "446.00625",
         nullptr},
        {"CT_Conv.CL_PersConv_FreqRx[0]", CT_Conv, CL_PersConv_FreqRx, 0, "450.0187", L, "450.01875",
         "450.01875"},
        {"CT_Conv.CL_PersConv_FreqRx[0]", CT_Conv, CL_PersConv_FreqRx, 0, "abc", R, nullptr,
         "not a frequency"},
        {"CT_Conv.CL_PersConv_FreqRx[0]", CT_Conv, CL_PersConv_FreqRx, 0, "", R, nullptr, "not a frequency"},
        {"CT_Conv.CL_PersConv_FreqRx[0]", CT_Conv, CL_PersConv_FreqRx, 0, "-150.0125", R, nullptr,
         "negative"},
        {"CT_Conv.CL_PersConv_FreqRx[0]", CT_Conv, CL_PersConv_FreqRx, 0, "450.0011", R, nullptr, "grid"},
        // Numbers of the numbering plan.
        {"CL_Person_OwnPrefix", CT_Null, CL_Person_OwnPrefix, 0, "327", S, "327", nullptr},
        {"CL_Person_OwnPrefix", CT_Null, CL_Person_OwnPrefix, 0, "999", R, nullptr, "200 to 327"},
        {"CL_Person_FleetInd", CT_Null, CL_Person_FleetInd, 0, "20x0", R, nullptr, "2001 to 6050"},
        // Digit strings.
        {"CT_Dtmf.CL_DtmfCode[0]", CT_Dtmf, CL_DtmfCode, 0, "12*34#5", S, "12*34#5", nullptr},
        {"CT_Dtmf.CL_DtmfCode[0]", CT_Dtmf, CL_DtmfCode, 0, "12G4", R, nullptr, "\"G\""},
        {"CT_DirM.CL_DirM_Number[0]", CT_DirM, CL_DirM_Number, 0, "12*3#", S, "12*3#", nullptr},
        {"CT_SelGrp.CL_SelGrp_Number[0]", CT_SelGrp, CL_SelGrp_Number, 0, "12*3", R, nullptr, "\"*\""},
        // Texts: the radio's character set and the field's width.
        {"CL_Comm_OpeningText", CT_Null, CL_Comm_OpeningText, 0, "Caf\u00e9 \u00d1u", S, "Caf\u00e9 \u00d1u",
         nullptr},
        {"CL_Comm_OpeningText", CT_Null, CL_Comm_OpeningText, 0, "Ab\u20ac", R, nullptr,
         "\u20ac\" at position 3"},
        {"CL_Comm_CloneComment1", CT_Null, CL_Comm_CloneComment1, 0, "Depot 4", S, "Depot 4", nullptr},
        {"CL_Comm_CloneComment1", CT_Null, CL_Comm_CloneComment1, 0, "Ab\u00f1", R, nullptr,
         "\u00f1\" at position 3"},
        {"CL_Comm_CloneComment1", CT_Null, CL_Comm_CloneComment1, 0, "Workshop 12 north", L,
         "Workshop 12 nort", "16 characters"},
    };
    return cases;
}

}  // namespace klr::test
