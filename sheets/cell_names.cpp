// Category and cell-name tables, entered into one shared name table on first use.
#include "sheets/cell_names.h"

#include <mutex>

#include "platform/ui_services.h"
#include "texts/name_hash.h"

namespace klr {

namespace {

struct CategoryRow {
    const char* name;
    int recordKind;
};

const CategoryRow kCategories[kCategoryCount] = {
    {"CT_Null", 0},    {"CT_PopupMenu", 0}, {"CT_CRange_I", 5},  {"CT_CRange_G", 6}, {"CT_5Digit", 0},
    {"CT_SelGrp", 0},  {"CT_DirM", 0},      {"CT_StCall", 8},    {"CT_Groups", 0},   {"CT_HuntCh", 0},
    {"CT_PrefNdd", 3}, {"CT_Aad", 2},       {"CT_BlockFreq", 4}, {"CT_Conv", 1},     {"CT_Scrm", 0},
    {"CT_Dtmf", 0},    {"CT_CEdit", 7},
};

const char* const kCellNames[kCellNameCount] = {
    "CL_Null",                           // 0
    "Flex0",                             // 1
    "FlexDtcs",                          // 2
    "CL_Menu_File_New",                  // 3
    "CL_Menu_File_Open",                 // 4
    "CL_Menu_File_Save",                 // 5
    "CL_Menu_File_SaveAs",               // 6
    "CL_Menu_File_Print_Current",        // 7
    "CL_Menu_File_Print_All",            // 8
    "CL_Menu_File_Recent",               // 9
    "CL_Menu_File_Exit",                 // 10
    "CL_Menu_View_FontSize",             // 11
    "CL_Menu_View_ToolBar",              // 12
    "CL_Menu_Port_Com",                  // 13
    "CL_Menu_Port_SpeedHigh",            // 14
    "CL_Menu_Clone_Read",                // 15
    "CL_Menu_Clone_Write",               // 16
    "CL_Menu_Clone_Info",                // 17
    "CL_Model_Cps",                      // 18
    "CL_Model_Mpt",                      // 19
    "CL_Help_About",                     // 20
    "CL_Help_Contents",                  // 21
    "CL_Menu_Debug_Compare",             // 22
    "CallSheet",                         // 23
    "CL_Check_Person_Identity_Cps",      // 24
    "CL_Check_Person_Identity_Mpt",      // 25
    "CL_Check_Person_CallRange_Mpt",     // 26
    "CL_Check_Person_CallRange_Cps",     // 27
    "CL_Check_Person_5Digit_Mpt",        // 28
    "CL_Check_SelGrp_Error",             // 29
    "CL_Check_Call_Group",               // 30
    "CL_Check_Call_Option",              // 31
    "CL_Check_Call_Emergency",           // 32
    "CL_Check_Network_BlockFreq",        // 33
    "CL_Check_Network_AAD",              // 34
    "CL_Check_Hunt_Normal",              // 35
    "CL_Check_Hunt_Pref",                // 36
    "CL_Check_SetMode_Scrm",             // 37
    "CL_CloneInfo_Model",                // 38
    "CL_CloneInfo_Revision",             // 39
    "CL_CloneInfo_Comment",              // 40
    "CL_CloneInfo_PllRef",               // 41
    "CL_CloneInfo_Option",               // 42
    "CL_CloneInfo_OverVolt",             // 43
    "CL_CloneInfo_Esn",                  // 44
    "CL_PMenu_Edit",                     // 45
    "CL_PMenu_Copy",                     // 46
    "CL_PMenu_Paste",                    // 47
    "CL_PMenu_CarryUp",                  // 48
    "CL_PMenu_CarryDown",                // 49
    "CL_PMenu_Clear",                    // 50
    "CL_PMenu_Delete",                   // 51
    "CL_PMenu_Insert",                   // 52
    "CL_PMenu_TxInh",                    // 53
    "CL_Person_OwnPrefix",               // 54
    "CL_Person_OwnNumber_Cps",           // 55
    "CL_Person_OwnNumber_Mpt",           // 56
    "CL_Person_DefaultIndFleet",         // 57
    "CL_Person_DefaultGrpFleet",         // 58
    "CL_Person_RfPowerSelection",        // 59
    "CL_Person_FleetInd",                // 60
    "CL_Person_LastInd",                 // 61
    "CL_Person_FleetGrp",                // 62
    "CL_Person_LastGrp",                 // 63
    "CL_Person_CRangeInd_Min",           // 64
    "CL_Person_CRangeInd_Max",           // 65
    "CL_Person_CRangeGrp_Min",           // 66
    "CL_Person_CRangeGrp_Max",           // 67
    "CL_Pers5digit_No",                  // 68
    "CL_Pers5digit_chars",               // 69
    "CL_Pers5digit_pfix",                // 70
    "CL_Pers5digit_fin",                 // 71
    "CL_GroupCalls_Number",              // 72
    "CL_GroupCalls_Enable",              // 73
    "CL_SysMes_Aborted",                 // 74
    "CL_SysMes_Aborting",                // 75
    "CL_SysMes_Alerting",                // 76
    "CL_SysMes_CallBack",                // 77
    "CL_SysMes_Calling",                 // 78
    "CL_SysMes_Cancelled",               // 79
    "CL_SysMes_Ch",                      // 80
    "CL_SysMes_ClearDown",               // 81
    "CL_SysMes_Connected",               // 82
    "CL_SysMes_Despatcher",              // 83
    "CL_SysMes_Diverted",                // 84
    "CL_SysMes_DynamicGrp",              // 85
    "CL_SysMes_Engaged",                 // 86
    "CL_SysMes_Failed",                  // 87
    "CL_SysMes_Group",                   // 88
    "CL_SysMes_InterFleet",              // 89
    "CL_SysMes_Invalid",                 // 90
    "CL_SysMes_Killed_Cps",              // 91
    "CL_SysMes_Low",                     // 92
    "CL_SysMes_LowBattery",              // 93
    "CL_SysMes_NoReply",                 // 94
    "CL_SysMes_OK",                      // 95
    "CL_SysMes_OverVoltage",             // 96
    "CL_SysMes_PABX",                    // 97
    "CL_SysMes_Password",                // 98
    "CL_SysMes_Queue",                   // 99
    "CL_SysMes_Queued",                  // 100
    "CL_SysMes_Rejected",                // 101
    "CL_SysMes_Ringing",                 // 102
    "CL_SysMes_SystemBusy",              // 103
    "CL_SysMes_SystemWide",              // 104
    "CL_SysMes_Telephone",               // 105
    "CL_SysMes_Timeout",                 // 106
    "CL_SysMes_Timer",                   // 107
    "CL_SysMes_Off",                     // 108
    "CL_SysMes_On",                      // 109
    "CL_SysMes_Auto",                    // 110
    "CL_SysMes_US_Backlight",            // 111
    "CL_SysMes_US_Ringer",               // 112
    "CL_SysMes_US_Beep",                 // 113
    "CL_SysMes_US_Contrast",             // 114
    "CL_SysMes_US_Squelch",              // 115
    "CL_SysMes_US_Afmin",                // 116
    "CL_SysMes_US_Compander",            // 117
    "CL_SysMes_US_Micgain",              // 118
    "CL_SysMes_US_Voxgain",              // 119
    "CL_SysMes_US_Voxdelay",             // 120
    "CL_SysMes_US_Scrambler",            // 121
    "CL_SelGrp_Number",                  // 122
    "CL_SelGrp_Text",                    // 123
    "CL_DirM_ChNo",                      // 124
    "CL_DirM_Number",                    // 125
    "CL_DirM_Text",                      // 126
    "CL_CallSC_Query",                   // 127
    "CL_CallSC_Text",                    // 128
    "CL_CallGroup_No",                   // 129
    "CL_CallGroup_Number",               // 130
    "CL_CallOp_DespatcherPfix_Cps",      // 131
    "CL_CallOp_DespatcherNumber",        // 132
    "CL_CallOp_DirectDespatcher",        // 133
    "CL_CallOp_StatusSelect",            // 134
    "CL_CallOp_SdmPfix_Cps",             // 135
    "CL_CallOp_SdmNumber",               // 136
    "CL_CallOp_CallBack",                // 137
    "CL_CallOp_AlertonGTC",              // 138
    "CL_CallOp_FOACSU",                  // 139
    "CL_CallOp_DynRegroup",              // 140
    "CL_CallOp_QueueDelete",             // 141
    "CL_CallOp_AbbreviatedPSTN",         // 142
    "CL_CallOp_PSTNCall",                // 143
    "CL_CallOp_LongPABX",                // 144
    "CL_CallOp_ShortPABX",               // 145
    "CL_CallOp_InterFleet",              // 146
    "CL_CallOp_InterFleetGrp",           // 147
    "CL_CallOp_SystemWide",              // 148
    "CL_CallOp_TechnicianCall",          // 149
    "CL_CallOp_Divert3rdParty",          // 150
    "CL_CallOp_SDMCall",                 // 151
    "CL_CallOp_IncludeCall",             // 152
    "CL_CallOp_DisplayPressel",          // 153
    "CL_CallOp_GroupCallMaint_Cps",      // 154
    "CL_CallOp_GroupCallCheckPfix_Cps",  // 155
    "CL_CallOp_Send8PABX_Cps",           // 156
    "CL_CallOp_KilledEnable_Cps",        // 157
    "CL_CallEmer_EmergencyCallEnable",   // 158
    "CL_CallEmer_EmergencyPfix_Cps",     // 159
    "CL_CallEmer_EmergencyNumber",       // 160
    "CL_CallEmer_SelectablEmergency",    // 161
    "CL_CallEmer_EmergencySWEnable",     // 162
    "CL_CallEmer_EmergencySWONTimer",    // 163
    "CL_CallEmer_EmergencySWOFFTimer",   // 164
    "CL_CallEmer_EmergencyStartTimer",   // 165
    "CL_CallEmer_ManDownEnable",         // 166
    "CL_CallEmer_ManDownTimer",          // 167
    "CL_CallEmer_IntervalTimer",         // 168
    "CL_CallEmer_TransmissionTimer",     // 169
    "CL_CallEmer_BeepLed",               // 170
    "CL_NetId_NetworkType",              // 171
    "CL_NetId_NameNetOpid",              // 172
    "CL_NetId_OperatorID",               // 173
    "CL_NetId_LA",                       // 174
    "CL_NetId_LZ",                       // 175
    "CL_NetId_SILLength",                // 176
    "CL_NetId_PowerONRegistration",      // 177
    "CL_NetId_RegistrationInformation",  // 178
    "CL_NetId_HomeZone",                 // 179
    "CL_NetId_ControlCHCategory",        // 180
    "CL_NetId_FallBack_Ch",              // 181
    "CL_NetId_FallBack_Ndd",             // 182
    "CL_NetId_SyncWord",                 // 183
    "CL_NetId_FFSKModulation",           // 184
    "CL_NetId_ChSpacing",                // 185
    "CL_NetId_MinCHNumber",              // 186
    "CL_NetId_MaxCHNumber",              // 187
    "CL_NetFleet_LargeFleet",            // 188
    "CL_NetFleet_MiddleFleet",           // 189
    "CL_NetFleet_SmallFleet",            // 190
    "CL_NetBlock_FreqCH",                // 191
    "CL_NetBlock_FreqRx",                // 192
    "CL_NetBlock_FreqTx",                // 193
    "CL_NetBlock_FreqStep",              // 194
    "CL_Aad_No",                         // 195
    "CL_Aad_Type",                       // 196
    "CL_Aad_Value",                      // 197
    "CL_TE_TA",                          // 198
    "CL_TE_TB",                          // 199
    "CL_TE_TC",                          // 200
    "CL_TE_TD",                          // 201
    "CL_TE_TGI",                         // 202
    "CL_TE_TH",                          // 203
    "CL_TE_TI",                          // 204
    "CL_TE_TJ",                          // 205
    "CL_TE_TL",                          // 206
    "CL_TE_TN",                          // 207
    "CL_TE_TP",                          // 208
    "CL_TE_TS",                          // 209
    "CL_TE_TT",                          // 210
    "CL_TE_TW",                          // 211
    "CL_TE_CLIM",                        // 212
    "CL_TE_CLIME",                       // 213
    "CL_TE_TSCLIM",                      // 214
    "CL_TE_STEPCLIM",                    // 215
    "CL_TE_NC1",                         // 216
    "CL_TE_NC2",                         // 217
    "CL_TE_ND1",                         // 218
    "CL_TE_ND2",                         // 219
    "CL_TE_NE",                          // 220
    "CL_TE_NI",                          // 221
    "CL_TE_NR",                          // 222
    "CL_TE_NS",                          // 223
    "CL_TE_NT",                          // 224
    "CL_TE_NV",                          // 225
    "CL_TE_NW",                          // 226
    "CL_TE_NX1",                         // 227
    "CL_TE_NX2",                         // 228
    "CL_TE_NZ1",                         // 229
    "CL_TE_NZ2",                         // 230
    "CL_TE_NPON",                        // 231
    "CL_TE_NPOFF",                       // 232
    "CL_HuntNNo",                        // 233
    "CL_HuntNCh",                        // 234
    "CL_ComprehensiveEnable",            // 235
    "CL_RSSIMarginLM1",                  // 236
    "CL_RSSIMarginLM2",                  // 237
    "CL_RSSIMarginLM3",                  // 238
    "CL_RSSIMarginLM4",                  // 239
    "CL_Ndd_No",                         // 240
    "CL_Ndd_Length",                     // 241
    "CL_Ndd_Value",                      // 242
    "CL_Ndd_Prio",                       // 243
    "CL_Key_Trunk",                      // 244
    "CL_Key_Conve",                      // 245
    "CL_Set_BacklightEnable",            // 246
    "CL_Set_Backlight",                  // 247
    "CL_Set_RingerSetEnable",            // 248
    "CL_Set_RingerLevel",                // 249
    "CL_Set_BeepLevelSetEnable",         // 250
    "CL_Set_BeepLevel",                  // 251
    "CL_Set_Contrast",                   // 252
    "CL_Set_ContrastEnable",             // 253
    "CL_Set_SquelchSetEnable",           // 254
    "CL_Set_SquelchLevel",               // 255
    "CL_Set_AFMinLevelSetEnable",        // 256
    "CL_Set_AFMinLevel",                 // 257
    "CL_Set_CompanderEnable",            // 258
    "CL_Set_CompanderOn",                // 259
    "CL_Set_MicGainEnable",              // 260
    "CL_Set_MicGain",                    // 261
    "CL_Set_VoxGainEnable",              // 262
    "CL_Set_VoxGain",                    // 263
    "CL_Set_VoxDelayEnable",             // 264
    "CL_Set_VoxDelay",                   // 265
    "CL_Set_Scrambler",                  // 266
    "CL_Set_ScramblerEnable",            // 267
    "CL_Set_SysInfoEnable",              // 268
    "CL_ScrmSel",                        // 269
    "CL_PersConv_FreqRx",                // 270
    "CL_PersConv_FreqTx",                // 271
    "CL_PersConv_Nar",                   // 272
    "CL_PersConv_ToneRx",                // 273
    "CL_PersConv_ToneTx",                // 274
    "CL_PersConv_Tot",                   // 275
    "CL_PersConv_RfPower",               // 276
    "CL_PersConv_Lockout",               // 277
    "CL_PersConv_ScanTag",               // 278
    "CL_Comm_CloneComment1",             // 279
    "CL_Comm_CloneComment2",             // 280
    "CL_Comm_OpeningText",               // 281
    "CL_Comm_PasswordEnable",            // 282
    "CL_Comm_Password",                  // 283
    "CL_Comm_CloneOutEnable",            // 284
    "CL_Comm_TalkATimer",                // 285
    "CL_Comm_TalkAIntervalTimer",        // 286
    "CL_Comm_TOTTimer",                  // 287
    "CL_Comm_TOTPenaltyTimer",           // 288
    "CL_Comm_RSSIL0",                    // 289
    "CL_Comm_RSSIL2",                    // 290
    "CL_Comm_BeepFreq_Low",              // 291
    "CL_Comm_BeepFreq_High1",            // 292
    "CL_Comm_BeepFreq_High2",            // 293
    "CL_Comm_DialledCallEnable",         // 294
    "CL_Comm_StartupScreen",             // 295
    "CL_Comm_ManualHunt_Cps",            // 296
    "CL_MAP27_Enable",                   // 297
    "CL_Map27_ConnectionSpeed",          // 298
    "CL_Map27_T0",                       // 299
    "CL_Map27_T2",                       // 300
    "CL_Map27_T3",                       // 301
    "CL_Map27_N2",                       // 302
    "CL_Map27_N3",                       // 303
    "CL_Scrm_Type",                      // 304
    "CL_Scrm_GroupCode",                 // 305
    "CL_Scrm_SynchronousCapture",        // 306
    "CL_Scrm_ToneStartTiming",           // 307
    "CL_Scrm_Code",                      // 308
    "CL_DtmfDTMFDurationTimer",          // 309
    "CL_Dtmf1stDigitDurationTimer",      // 310
    "CL_DtmfAstaSharpDurationTimer",     // 311
    "CL_DtmfCode",                       // 312
    "CL_Ctcss_LockoutPenaltyTimer",      // 313
    "CL_Ctcss_CTCSSBurst",               // 314
    "CL_Ctcss_BurstTimer",               // 315
    "CL_Ctcss_UserCTCSS",                // 316
    "CL_Pcg",                            // 317
    "CL_Maker_SQLDelay",                 // 318
    "CL_Maker_SQLDelayResetTimer",       // 319
    "CL_Maker_SignalDetectTimer",        // 320
    "CL_Maker_NoiseDetectTimer",         // 321
    "CL_Maker_Attack",                   // 322
    "CL_Maker_Release",                  // 323
    "CL_Maker_PS",                       // 324
    "CL_Maker_TXPolarity",               // 325
    "CL_Maker_RXPolarity",               // 326
    "CL_Maker_Decode",                   // 327
    "CL_Maker_IFFrequency",              // 328
    "CL_Maker_PLLReference",             // 329
    "CL_Maker_TXPLLFastTimer",           // 330
    "CL_Maker_RXPLLFastTimer",           // 331
    "CL_Maker_TXMuteTimer",              // 332
    "CL_Maker_RXMuteTimer",              // 333
    "CL_Maker_Let",                      // 334
    "CL_Maker_PSave_OffTimer",           // 335
    "CL_Maker_PSave_OnTimer1",           // 336
    "CL_Maker_PSave_OnTimer2",           // 337
};

// Categories and cell names share one table, so either kind of name resolves in either lookup.
cmcHash& NameTable() {
    static cmcHash table(1031);
    return table;
}

void EnsureCategories() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kCategoryCount; ++i) NameTable().Add(kCategories[i].name, i);
    });
}

void EnsureCellNames() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kCellNameCount; ++i) NameTable().Add(kCellNames[i], i);
    });
}

}  // namespace

std::uint32_t CategoryByName(const std::string& name) {
    if (name.empty()) return CT_None;
    EnsureCategories();
    const cmcHash::Entry* e = NameTable().Find(name);
    if (!e) Fatal("Cannot use the specified category.\n'" + name + "'");
    return static_cast<std::uint32_t>(e->value);
}

std::int32_t CellIdByName(const std::string& name) {
    if (name.empty()) return CL_None;
    EnsureCellNames();
    const cmcHash::Entry* e = NameTable().Find(name);
    if (!e) Fatal("Cannot use the specified cell.\n'" + name + "'");
    return e->value;
}

int RecordKindOf(std::uint32_t category) {
    if (category > CT_None) Fatal("Unknown Cell Category.");
    return category == CT_None ? 0 : kCategories[category].recordKind;
}

const char* CategoryName(std::uint32_t category) {
    return category < kCategoryCount ? kCategories[category].name : "";
}

const char* CellName(std::int32_t id) { return id >= 0 && id < kCellNameCount ? kCellNames[id] : ""; }

}  // namespace klr
