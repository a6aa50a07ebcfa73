#!/usr/bin/env python3
"""Writes the radio's built-in display font (codes 32-255, 8 dots by 19 rows) as C++:

    python3 tools/make_display_font.py [output .cpp]     (default: model/builtin_font.cpp)

The glyphs are those of the public-domain 8 x 13 "fixed" font, ISO 8859-1, of the Debian
package xfonts-base (/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz), set 3 rows down in
the 19-row cell so that capitals and descenders sit where the radio's own font has them.
"""
import gzip
import os
import struct
import sys

SOURCE = "/usr/share/fonts/X11/misc/8x13-ISO8859-1.pcf.gz"
TOP = 3
ROWS = 19

PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5


def read_pcf(path):
    data = gzip.open(path).read()
    if data[:4] != b"\x01fcp":
        raise SystemExit("not a PCF font: " + path)
    (count,) = struct.unpack("<I", data[4:8])
    tables = {}
    for i in range(count):
        kind, fmt, size, offset = struct.unpack("<IIII", data[8 + 16 * i:24 + 16 * i])
        tables[kind] = offset

    def endian(offset):
        (fmt,) = struct.unpack("<I", data[offset:offset + 4])
        return fmt, (">" if fmt & 4 else "<")

    off = tables[PCF_BITMAPS]
    fmt, e = endian(off)
    (n,) = struct.unpack(e + "I", data[off + 4:off + 8])
    offsets = struct.unpack(e + "%dI" % n, data[off + 8:off + 8 + 4 * n])
    bits = off + 8 + 4 * n + 16
    row_bytes = 1 << (fmt & 3)
    if not fmt & 8:
        raise SystemExit("expected most significant bit first")

    off = tables[PCF_METRICS]
    fmt, e = endian(off)
    metrics = []
    if (fmt & 0xFFFFFF00) == 0x100:
        (n,) = struct.unpack(e + "H", data[off + 4:off + 6])
        for i in range(n):
            left, right, width, ascent, descent = (v - 0x80 for v in data[off + 6 + 5 * i:off + 11 + 5 * i])
            metrics.append((ascent, descent))
    else:
        (n,) = struct.unpack(e + "I", data[off + 4:off + 8])
        for i in range(n):
            left, right, width, ascent, descent, _ = struct.unpack(e + "6h", data[off + 8 + 12 * i:off + 20 + 12 * i])
            metrics.append((ascent, descent))

    off = tables[PCF_BDF_ENCODINGS]
    fmt, e = endian(off)
    min_col, max_col, min_row, max_row, _ = struct.unpack(e + "5H", data[off + 4:off + 14])
    cells = (max_col - min_col + 1) * (max_row - min_row + 1)
    index = struct.unpack(e + "%dH" % cells, data[off + 14:off + 14 + 2 * cells])

    glyphs = {}
    for code in range(32, 256):
        g = index[code - min_col] if min_col <= code <= max_col else 0xFFFF
        rows = [0] * ROWS
        if g != 0xFFFF:
            ascent, descent = metrics[g]
            for y in range(ascent + descent):
                if 0 <= TOP + y < ROWS:
                    rows[TOP + y] = data[bits + offsets[g] + y * row_bytes]
        glyphs[code] = rows
    return glyphs


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "model", "builtin_font.cpp")
    glyphs = read_pcf(SOURCE)
    lines = [
        "// The built-in font of the radio's display for codes 32-255: 8 dots by 19 rows, each row a",
        "// byte with the leftmost dot in the most significant bit. Drawn from a public-domain 8x13",
        "// terminal font (Latin-1 positions), set 3 rows down in the 19-row cell.",
        "#include <cstdint>",
        "",
        "#include \"model/glyph_drawing.h\"",
        "",
        "namespace klr {",
        "",
        "namespace {",
        "",
        "const std::uint8_t kFont[224][19] = {",
    ]
    for code in range(32, 256):
        lines.append("    {" + ", ".join("0x%02X" % b for b in glyphs[code]) + "},  // %d" % code)
    lines += [
        "};",
        "",
        "}  // namespace",
        "",
        "std::uint8_t BuiltInGlyphRow(int code, int row) {",
        "    if (code < 32 || code > 255 || row < 0 || row > 18) return 0;",
        "    return kFont[code - 32][row];",
        "}",
        "",
        "}  // namespace klr",
    ]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
