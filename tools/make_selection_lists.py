#!/usr/bin/env python3
"""Writes data/overlay/30_lists.ovl: every selection list, the CTCSS tone names and the
character table. Edit the tables here and run the script again:

    python3 tools/make_selection_lists.py [output file]

A list is a sheet whose value cells have the id Flex0 and the value as index. Lists of many
values are laid out in columns so that reading down each column, left to right, is the order
Space and Backspace step through.
"""
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "data", "overlay", "30_lists.ovl")

# The standard CTCSS tones in ascending order; index 50 is the user tone set on the CTCSS
# page, and 52 means no tone.
TONES = ["67.0", "69.3", "71.9", "74.4", "77.0", "79.7", "82.5", "85.4", "88.5", "91.5", "94.8",
         "97.4", "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
         "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9", "171.3",
         "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5", "203.5",
         "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1", "User"]
NO_TONE = 52

KEY_FUNCTIONS = {
    0: "None", 1: "Call", 2: "Status", 3: "Call memory", 4: "Selective group", 5: "Emergency",
    6: "Monitor", 7: "Scrambler", 8: "High/low power", 9: "Backlight", 10: "Key lock",
    11: "Volume up", 12: "Volume down", 13: "Trunked/conventional", 14: "Home network",
    15: "Set mode", 16: "Cancel queued call", 17: "Call-back list", 18: "Manual hunt",
    19: "Divert", 20: "Include", 21: "Scan", 22: "Channel up", 23: "Channel down",
    24: "Talk-around", 25: "Channel lockout",
}


def keys(codes):
    return [(c, KEY_FUNCTIONS[c]) for c in codes]


def steps():
    positive = [5000, 6250, 10000, 12500, 20000, 25000]
    return [(s, "%d Hz" % s) for s in positive] + [(-s, "%d Hz" % -s) for s in positive]


LISTS = [
    # name, columns, [(value, text)]
    ("AadType", 1, [(0, "Network NDD"), (1, "Local NDD"), (2, "Area (LA bits)"), (3, "Zone (LZ bits)")]),
    ("Backlight", 1, [(0, "Off"), (1, "Auto, 5 s"), (2, "Auto, 10 s"), (3, "On")]),
    ("CLIME", 1, [(0, "Off"), (10000, "10 s"), (20000, "20 s"), (30000, "30 s"), (60000, "60 s")]),
    ("ChSpacing", 1, [(0, "12.5 kHz"), (1, "25 kHz")]),
    ("ChStep", 2, steps()),
    ("Ch_Lockout", 1, [(0, "Off"), (1, "Busy"), (2, "Wrong tone"), (3, "Busy or wrong tone")]),
    ("Ch_Nar", 1, [(0, "Wide"), (1, "Narrow")]),
    ("Ch_RfPower", 1, [(0, "Low"), (1, "Middle"), (2, "High")]),
    ("Comm_StartScr", 1, [(0, "Opening text"), (1, "Network status")]),
    ("Contrast", 1, [(v, "%d" % (v + 1)) for v in range(8)]),
    ("ControlCategory", 1, [(0, "Category A"), (1, "Category B"), (2, "Category C"), (3, "Category D")]),
    ("Ctcss", 6, [(NO_TONE, "Off")] + list(enumerate(TONES))),
    ("Ctcss_Burst", 1, [(0, "Off"), (1, "On")]),
    ("DynGrp_Cps", 1, [(0, "Off"), (1, "On, memory 24")]),
    ("DynGrp_Mpt", 1, [(0, "Off"), (1, "On")]),
    ("FFSK_Modulation", 1, [(0, "Normal"), (1, "Inverted")]),
    ("KeyAssign_Conve", 2, keys([0, 6, 7, 8, 9, 10, 11, 12, 13, 15, 21, 22, 23, 24, 25])),
    ("KeyAssign_DownOnly", 1, keys([0, 12, 23])),
    ("KeyAssign_Trunk", 2, keys(range(0, 21))),
    ("KeyAssign_UpOnly", 1, keys([0, 11, 22])),
    ("Maker_DtcsPolarity", 1, [(0, "Normal"), (1, "Inverted")]),
    ("Maker_PllRef", 1, [(0, "12.8 MHz"), (1, "16.8 MHz")]),
    ("Map27Baud", 1, [(b, "%d bit/s" % b) for b in (1200, 2400, 4800, 9600, 19200)]),
    ("MicGain", 1, [(0, "Low"), (1, "Normal"), (2, "High"), (3, "Maximum")]),
    ("Misc_Enable", 1, [(0, "Disable"), (1, "Enable")]),
    ("Misc_Enable_I", 1, [(0, "Enable"), (1, "Disable")]),
    ("Misc_OnOff", 1, [(0, "Off"), (1, "On")]),
    ("Misc_OnOff2", 1, [(0, "Off"), (1, "On")]),
    ("Misc_OnOff_I", 1, [(0, "On"), (1, "Off")]),
    ("Misc_YesNo", 1, [(0, "No"), (1, "Yes")]),
    ("NetworkType", 1, [(0, "Type 0: 128 operators, 16 NDDs"), (1, "Type 1: 4 operators, 512 NDDs")]),
    ("Pers_RfPower", 1, [(0, "Low"), (1, "Middle"), (2, "High"), (3, "User selects")]),
    ("Query", 1, [(0, "Query"), (1, "-")]),
    ("QueueDel", 1, [(0, "Manual"), (1, "Automatic")]),
    ("Ringer", 1, [(0, "Off")] + [(v, "%d" % v) for v in range(1, 9)]),
    ("Scrambler", 1, None),  # written below: the codes show beside the choices
    ("Scrm_Syn", 1, [(0, "Off"), (1, "Fast"), (2, "Normal"), (3, "Slow")]),
    ("Scrm_Timing", 1, [(0, "0 ms"), (1, "100 ms"), (2, "200 ms"), (3, "300 ms")]),
    ("Scrm_Type", 1, [(0, "Rolling code"), (1, "Inversion")]),
    ("Send8PABX", 1, [(0, "No"), (1, "Yes")]),
    ("StepCLIM_Cps", 1, [(0, "Off"), (2, "On")]),
    ("StepCLIM_Mpt", 1, [(0, "Off"), (1, "On")]),
    ("SyncCodeword", 1, [(0, "SYNC"), (1, "SYNT")]),
    ("TSCLIM", 1, [(0, "Off"), (1, "On")]),
    ("VoxDelay", 1, [(v, "%.1f s" % (0.5 * (v + 1))) for v in range(6)]),
    ("VoxGain", 1, [(0, "Off")] + [(v, "%d" % v) for v in range(1, 11)]),
]

BASIC = "{WH-(Color=clWindow)}"


def value_cell(value, text):
    return "{S(%%Flex0[%d])}%s" % (value, text)


def columns(entries, ncols):
    rows = (len(entries) + ncols - 1) // ncols
    lines = []
    for r in range(rows):
        cells = [entries[c * rows + r] for c in range(ncols) if c * rows + r < len(entries)]
        lines.append("|".join(value_cell(v, t) for v, t in cells))
    return lines


def sheet(name, style, lines):
    return ["#GI_Sheet_Sel_%s_Style" % name, style, "#GI_Sheet_Sel_%s_BasicCell" % name, BASIC,
            "#GI_Sheet_Sel_%s_Cells" % name] + lines


def scrambler():
    lines = [value_cell(0, "Off")]
    for code in range(1, 6):
        lines.append(value_cell(code, "Code %d" % code) + "|{T(%%CL_ScrmSel[%d])}Code=255 (off)" % (code - 1))
    return lines


def text_table():
    # Codes 16-31 are the user characters, 32-255 the radio's own font.
    head = "{(Color=clBtnFace)^}|" + "|".join("{(Color=clBtnFace)^}%X" % lo for lo in range(16))
    lines = [head]
    for hi in range(1, 16):
        row = ["{(Color=clBtnFace)^}%X0" % hi]
        row += ["{S^(%%Flex0[%d])}MM\\NMM" % (hi * 16 + lo) for lo in range(16)]
        lines.append("|".join(row))
    return lines


def main():
    out = []
    for name, ncols, entries in LISTS:
        body = scrambler() if name == "Scrambler" else columns(entries, ncols)
        out += sheet(name, "", body)
    out += sheet("Text", "(FixedRows=1)(FixedCols=1)", text_table())
    out.append("#GI_AppItem_Ctcss")
    for k in range(0, len(TONES), 10):
        out.append(",".join(TONES[k:k + 10]))
    with open(sys.argv[1] if len(sys.argv) > 1 else OUT, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
