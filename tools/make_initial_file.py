#!/usr/bin/env python3
"""Writes the model's initial files (the factory default image) as clone data files.

    python3 tools/make_initial_file.py [output folder]

Default: the initial files into data/files, the demo file for the samples into docs/samples.

The image is the TemplateImage of the program: defaults of every setting, and the empty
entries that cleared, deleted and inserted list entries are filled from. So every list entry
is empty here except what a radio needs to work and to pass the warning check: one block of
the frequency plan starting at the minimum channel, a hunt list inside the channel range,
a valid own number with non-overlapping individual and group fleets, and valid despatcher,
short-data and emergency numbers. Addresses are decimal, numbers big-endian.
"""
import os
import sys

SIZE = 8192


class Image:
    def __init__(self):
        self.b = bytearray(SIZE)

    def u8(self, a, v):
        self.b[a] = v & 0xFF

    def s8(self, a, v):
        self.b[a] = v & 0xFF

    def b16(self, a, v):
        self.b[a:a + 2] = (v & 0xFFFF).to_bytes(2, "big")

    def b32(self, a, v):
        self.b[a:a + 4] = (v & 0xFFFFFFFF).to_bytes(4, "big")

    def bits(self, a, hi, lo, v):
        mask = ((1 << (hi - lo + 1)) - 1) << lo
        self.b[a] = (self.b[a] & ~mask) | ((v << lo) & mask)

    def text(self, a, width, s, pad):
        raw = s.encode("latin-1")[:width]
        self.b[a:a + width] = raw + bytes([pad]) * (width - len(raw))

    def fill(self, a, n, v):
        self.b[a:a + n] = bytes([v]) * n


def build(model):
    m = Image()

    # Identification checked when a file is opened or read from a radio.
    m.b[0:4] = bytes([0x23, 0x36, 0x01, 0x00])
    m.b[8:11] = bytes([0x24, 0x57, 0x00])
    m.text(0x0080, 8, "Zerk Inc", 0x20)
    m.u8(0x0088, 0x05)
    m.u8(0x0DB9, 0x00)
    m.u8(4398, 1)        # written by every conformance pass
    m.u8(4399, 2)        # data revision: the newest this program accepts

    # Maker alignment. Flag byte 11: squelch delay on, DTCS polarities normal, PLL
    # reference 0, so bytes 19-20 hold the synthesizer words for that reference.
    m.u8(11, 0x00)
    m.u8(19, 0x3B)
    m.u8(20, 0x41)
    m.b[16:19] = bytes([0x04, 0x63, 0x50])   # IF 46.35000 MHz, BCD
    m.u8(21, 30)   # power save off 0.30 s
    m.u8(22, 5)    # power save on 0.05 s
    m.u8(23, 10)   # power save on (long) 0.10 s
    m.u8(24, 20)   # signal detect 0.020 s
    m.u8(25, 30)   # noise detect 0.030 s
    m.u8(26, 100)  # squelch delay reset 0.100 s
    m.u8(27, 10)   # TX PLL fast 0.010 s
    m.u8(28, 10)   # RX PLL fast 0.010 s
    m.u8(29, 15)   # TX mute 0.015 s
    m.u8(30, 15)   # RX mute 0.015 s
    m.u8(32, 16)   # attack
    m.u8(33, 32)   # release
    m.u8(34, 8)    # PS
    m.u8(35, 6)    # decode, shown 17
    m.u8(36, 50)   # LET 0.050 s

    # User settings (set mode).
    m.u8(144, 0x43)  # ringer 4, beep 3
    m.u8(145, 0x10)  # VOX delay 1, VOX gain off
    m.u8(147, 3)     # squelch level
    m.u8(148, 2)     # AF minimum level
    m.u8(149, 1)     # microphone gain normal
    m.u8(150, 4)     # contrast
    m.u8(154, 0)     # scrambler off
    m.u8(158, 0x01)  # compander off, backlight auto 5 s
    m.u8(151, 0xFF)  # first conventional channel in use: none
    m.u8(152, 0)     # first call memory in use: none
    m.u8(153, 1)     # follows the status query number below
    m.u8(182, 0)     # no query status

    # Keys 0-5 free, 6 and 7 the up and down keys (key function numbers as the lists).
    m.b[160:168] = bytes([1, 2, 3, 5, 6, 8, 11, 12])     # trunked mode
    m.b[168:176] = bytes([21, 24, 6, 7, 8, 9, 22, 23])  # conventional mode

    m.b16(176, 1000)  # beep low, Hz
    m.b16(178, 2000)  # beep high 1
    m.b16(180, 2500)  # beep high 2

    m.u8(185, 0)    # talk-around timer off
    m.u8(186, 0)    # talk-around interval off
    m.u8(187, 60)   # time-out timer 60 s
    m.u8(188, 0)    # time-out penalty off
    m.u8(191, 0x00)  # clone out enabled, no password, opening text at start

    # Enable-bit table: system info, backlight, ringer, beep, contrast and squelch may be
    # changed by the user.
    m.u8(222, 0xF3)
    m.u8(223, 0x00)

    # User-defined characters 224..575 stay blank.

    m.text(576, 16, "Factory default", 0x20)
    m.text(592, 16, "", 0x20)

    # Conventional channels: 32 empty entries (not in use); a channel typed in takes these
    # fields: no tones, time-out timer on, high power, lockout off, narrow.
    for k in range(32):
        a = 608 + 18 * k
        m.b32(a, 0)
        m.b32(a + 4, 0)
        m.b[a + 8:a + 12] = bytes([0x80, 0x00, 0x80, 0x00])
        m.u8(a + 12, 0x80 | 0x10 | 0x02)
        m.u8(a + 13, 0x80)

    # CTCSS and DTMF.
    m.u8(1188, 0)      # lockout penalty off
    m.u8(1189, 20)     # burst 0.20 s
    m.u8(1190, 0x00)   # burst off
    m.b16(1191, 1000)  # user tone 100.0 Hz
    m.u8(1197, 8)      # DTMF digit 0.08 s
    m.u8(1198, 30)     # first digit 0.30 s
    m.u8(1199, 15)     # * and # 0.15 s
    # DTMF memories 1204..1255: count 0, no digits.

    # Scrambler: rolling code, group code 1, codes 1 to 5.
    m.u8(1256, 0x00)
    m.b[1258:1263] = bytes([1, 2, 3, 4, 5])

    # Block frequency plan: one block from channel 1, 12.5 kHz steps, 10 MHz duplex.
    m.b16(1268, 1)
    m.b32(1270, 410012500)
    m.b32(1274, 420012500)
    m.b16(1278, 12500)

    # Call memories and selective groups: blank names, no digits.
    for k in range(24):
        a = 1748 + 31 * k
        m.fill(a, 12, 0x20)
        m.fill(a + 12, 16, 0xFF)
    for k in range(16):
        a = 2492 + 31 * k
        m.fill(a, 12, 0x20)
        m.fill(a + 12, 16, 0xFF)

    # Status texts; 0 and 31 are fixed by the network.
    for k in range(32):
        name = "Call me" if k == 0 else "Cancel call" if k == 31 else "Status %02d" % k
        m.text(2988 + 12 * k, 12, name, 0x20)

    # Own identity. MPT: individual fleet 2010 (base ident 20) with members 20-89, group
    # fleet 2045 (base ident 90) with members 90-99; own number 20, despatcher 89. CPS (class
    # ends 0, 0, 0, so every block holds six small fleets of 135 idents): own number fleet 20
    # member 200 (ident 1), despatcher fleet 20 member 299 (ident 100).
    cps = model == "CPS"
    own, despatcher = (1, 100) if cps else (20, 89)
    prefix = 0
    m.u8(3372, prefix)
    m.b16(3373, own)
    m.b16(3514, 20)
    m.b16(3516, 90)
    m.b16(3518, 89)
    m.b16(3520, 99)
    m.u8(3383, 0)  # no group calls
    for k in range(16):
        m.u8(3384 + 4 * k, prefix)
    m.u8(3448, 0)  # dynamic regrouping off
    m.u8(3522, 0)  # no 5-digit codes
    for k in range(40):
        m.b16(3523 + 6 * k + 4, 20)  # fleet base of an empty code: the own fleet

    m.b[3763:3766] = bytes([0, 0, 0])  # CPS fleet classes: all blocks small fleets
    # Despatcher, emergency and short-data numbers: the despatcher.
    for a in (3766, 3769, 3772):
        m.u8(a, prefix)
        m.b16(a + 1, despatcher)
    m.u8(4397, 0x00)  # all three individual

    m.u8(3775, 0)       # SYNC codeword
    m.b16(3776, 1)      # minimum channel
    m.b16(3778, 800)    # maximum channel

    hunt = [1, 201, 401, 601]
    m.u8(3790, len(hunt))
    for k, ch in enumerate(hunt):
        m.b16(3791 + 3 * k, ch)

    m.u8(3911, 0)  # LZ
    m.u8(3912, 0)  # LA
    m.u8(3913, 0)  # no AAD entries

    m.u8(4114, 0x01)  # network type 0, operator 1
    m.u8(4115, 0)     # control channel category A
    m.u8(4116, 0x00)
    m.u8(4117, 0x00)  # comprehensive hunting enabled
    m.b[4120:4124] = bytes([6, 9, 12, 15])  # RSSI margins, dB

    # Trunking timers (ms) and counters.
    m.b16(4132, 5333)     # TH 50
    m.b32(4134, 30000)    # TL 30 s
    m.u8(4138, 3)         # NS
    # Preferred NDD 4139..4155: count 0, priority 1.
    for k in range(4):
        m.u8(4140 + 4 * k + 3, 1)
    m.b32(4156, 10000)    # TA
    m.b32(4160, 5000)     # TGI
    m.b32(4164, 2000)     # TN
    m.b32(4168, 10000)    # TT
    m.b32(4172, 30000)    # TW
    m.b32(4176, 120000)   # CLIM 2 min
    m.b32(4180, 0)        # CLIME
    m.u8(4184, 0)         # STEPCLIM
    m.u8(4185, 2)         # NPON
    m.u8(4186, 2)         # NPOFF
    m.b16(4187, 0x0000)   # every call type allowed
    m.b16(4189, 0)        # registration information
    m.b16(4191, 10000)    # TJ
    m.b16(4193, 0)        # home zone
    m.u8(4195, 3)         # NV
    m.b[4196:4202] = bytes([3, 3, 2, 2, 5, 5])  # NC1 NC2 NX1 NX2 NZ1 NZ2
    m.b32(4202, 5000)     # TS
    m.b16(4206, 250)      # NT, shown 300
    m.b16(4208, 0)        # no fallback channel
    m.b16(4210, 0)        # fallback NDD
    m.u8(4212, 1)         # MAP27 disabled

    m.u8(4238, 0x61)  # status select, call back and press-to-talk display on
    m.u8(4239, 0x40)  # dialled calls enabled
    m.u8(4240, 0x02)  # normal FFSK, 12.5 kHz, manual queue delete, high power
    m.u8(4261, 0)     # abbreviated PSTN dialling off

    m.b32(4262, 5000)    # TB
    m.b32(4266, 30000)   # TC
    m.b32(4270, 10000)   # TI
    m.b16(4274, 5000)    # TP
    m.b[4276:4282] = bytes([2, 2, 5, 5, 5, 4])  # ND1 ND2 NE NI NR NW
    m.u8(4298, 0x00)

    # MAP27: 9600 bit/s; T0, T2, T3 in ms; N2, N3. The derived fields follow the rules of
    # the conformance pass, so loading this file changes nothing.
    m.b16(4304, 9600)
    m.b32(4306, 3000)
    m.b32(4314, 1000)
    m.b32(4318, 1000)
    m.u8(4327, 3)
    m.u8(4328, 3)
    m.u8(4303, 0x40)
    v = 9600
    m.b32(4310, 3840000 // v + 100 if v >= 2400 else 3960000 // v + 100)
    m.b32(4322, m.b[4328] * 1000 + 1000)
    m.u8(4326, (m.b[4303] // 16) - 1)
    m.b16(4130, round(m.b[4195] * 106.7 + 500))

    m.u8(4337, 20)  # CPS default individual fleet
    m.u8(4338, 20)  # CPS default group fleet
    m.s8(4339, -110)  # RSSI level 0, dBm
    m.s8(4340, -90)   # RSSI level 2, dBm

    # Display messages, 12 codes each, 0-terminated.
    messages = {
        0: "TR-R52M", 1: "Radio killed", 2: "Connected", 3: "OK", 4: "Aborted", 5: "Failed",
        6: "System busy", 7: "No reply", 8: "Engaged", 9: "Call back", 10: "Cleared",
        11: "Diverted", 12: "Invalid", 13: "Rejected", 14: "Cancelled", 15: "Time out",
        16: "Calling", 17: "Aborting", 18: "Wait", 19: "Queued", 20: "Ringing", 21: "Busy",
        22: "Despatcher", 23: "Queue", 24: "Low", 25: "Timer", 26: "Alerting",
        27: "Over voltage", 28: "System wide", 29: "Group", 30: "Dynamic grp",
        31: "Inter-fleet", 32: "PABX", 33: "Telephone", 34: "Password", 35: "Ch",
        36: "Low battery", 37: "Off", 38: "On", 39: "Auto", 40: "Backlight", 41: "Ringer",
        42: "Beep", 43: "Contrast", 44: "Squelch", 45: "AF minimum", 46: "Compander",
        47: "Mic gain", 48: "VOX gain", 49: "VOX delay", 50: "Scrambler",
    }
    for k, s in messages.items():
        m.text(4405 + 12 * k, 12, s, 0x00)

    return m


def channel(m, k, rx, tx, rx_tone=None, tx_tone=None, narrow=True, power=2, lockout=0,
            inhibit=False, tot=True):
    """Conventional channel k in use; tones are CTCSS list positions, None for no tone."""
    a = 608 + 18 * k
    m.b32(a, rx)
    m.b32(a + 4, tx)
    m.b[a + 8:a + 10] = bytes([0x80, 0x00]) if rx_tone is None else bytes([0x00, rx_tone])
    m.b[a + 10:a + 12] = bytes([0x80, 0x00]) if tx_tone is None else bytes([0x00, tx_tone])
    m.u8(a + 12, (0x40 if inhibit else 0) | (0x10 if tot else 0) | (lockout << 2) | power)
    m.u8(a + 13, 0x80 if narrow else 0x00)


def demo():
    """The default image with a few conventional channels and call entries, for the samples
    in docs/samples (not installed)."""
    m = build("MPT")
    m.text(576, 16, "Demo channels", 0x20)
    channel(m, 0, 410012500, 410012500)
    channel(m, 1, 425500000, 435500000, rx_tone=8, tx_tone=8, lockout=1)
    channel(m, 2, 455050000, 455050000, power=0, inhibit=True)
    channel(m, 3, 433225000, 433225000, tx_tone=18, narrow=False, power=1, tot=False)
    m.u8(151, 0)  # first channel in use
    return m


def comment(m):
    def field(a):
        return "".join(chr(c) if 32 <= c <= 126 else " " for c in m.b[a:a + 16])
    return (field(576).rstrip() + field(592)).rstrip()


def write(m, path):
    lines = ["24570000", "#Comment=" + comment(m), "#MapRev=5"]
    for a in range(0, SIZE, 16):
        lines.append("%04X%02X" % (a, 16) + "".join("%02X" % c for c in m.b[a:a + 16]))
    with open(path, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def main():
    # Without an argument the files go where the build and the samples take them from.
    here = os.path.join(os.path.dirname(__file__), "..")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "data", "files")
    samples = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "docs", "samples")
    for model in ("MPT", "CPS"):
        write(build(model), os.path.join(out, "KLR52M_%s.hcf" % model))
    write(demo(), os.path.join(samples, "demo.hcf"))


if __name__ == "__main__":
    main()
