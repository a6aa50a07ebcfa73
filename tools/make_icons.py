#!/usr/bin/env python3
"""Draws the tree and toolbar images as 16 x 16 PNG files (RGBA) into data/files:

    python3 tools/make_icons.py [output folder]

Tree and sheets, in image-list order: imgIcon_Tree_Rig, _Folder01, _Note01, _Note02,
_Warn_LT, _Warn_RB (the warning overlay). Toolbars: imgIcon_Bar_File_New, _File_Open,
_File_Save, _Com1 to _Com4, _Clone_Read, _Clone_Write, _Clone_Info, _Pcg_Pen, _Pcg_Fill,
_Pcg_Slider. All drawn here from plain shapes; no outside artwork.
"""
import os
import struct
import sys
import zlib

N = 16
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
DARK = (64, 64, 64, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
WHITE = (255, 255, 255, 255)
YELLOW = (255, 214, 64, 255)
DARKYELLOW = (176, 128, 0, 255)
RED = (208, 32, 32, 255)
GREEN = (32, 160, 48, 255)
LCD = (160, 220, 160, 255)
BLUE = (40, 80, 200, 255)
NAVY = (0, 0, 128, 255)

DIGITS = {
    "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"],
    "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"],
}


class Picture:
    def __init__(self):
        self.px = [[CLEAR] * N for _ in range(N)]

    def dot(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                on_edge = x in (x0, x1) or y in (y0, y1)
                if on_edge and edge:
                    self.dot(x, y, edge)
                elif fill:
                    self.dot(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def glyph(self, ch, x, y, c):
        for j, row in enumerate(DIGITS[ch]):
            for i, bit in enumerate(row):
                if bit == "1":
                    self.dot(x + i, y + j, c)

    def disc(self, cx, cy, r, fill, edge):
        for y in range(N):
            for x in range(N):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if d <= r - 0.5:
                    self.dot(x, y, fill)
                elif d <= r + 0.5:
                    self.dot(x, y, edge)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def radio(p, x=4):
    p.line(x + 1, 0, x + 1, 4, DARK)                    # antenna
    p.rect(x, 4, x + 7, 15, fill=GREY, edge=BLACK)      # body
    p.rect(x + 1, 5, x + 6, 8, fill=LCD, edge=DARK)     # display
    for ky in (10, 12, 14):
        for kx in (x + 2, x + 4, x + 6):
            p.dot(kx - 1, ky, WHITE)


def page(p, lines=True):
    p.rect(2, 0, 13, 15, fill=WHITE, edge=DARK)
    p.line(10, 0, 13, 3, DARK)
    p.rect(10, 0, 12, 2, fill=LIGHT)
    p.line(10, 0, 10, 3, DARK)
    p.line(10, 3, 13, 3, DARK)
    if lines:
        for y in (6, 8, 10, 12):
            p.line(4, y, 11, y, GREY)


def folder(p, open_=False):
    p.rect(1, 3, 6, 5, fill=YELLOW, edge=DARKYELLOW)
    p.rect(1, 5, 14, 13, fill=YELLOW, edge=DARKYELLOW)
    if open_:
        for y in range(8, 14):
            p.line(3 + (13 - y) // 2, y, 15 - (13 - y) // 2, y, (255, 236, 140, 255))
        p.line(3, 8, 15, 8, DARKYELLOW)
        p.line(1, 13, 14, 13, DARKYELLOW)


def warning(p, x, y):
    # A 7 x 7 warning triangle with its top at (x + 3, y).
    for j in range(7):
        half = j // 2
        p.line(x + 3 - half, y + j, x + 3 + half, y + j, YELLOW)
        p.dot(x + 3 - half, y + j, RED)
        p.dot(x + 3 + half, y + j, RED)
    p.line(x, y + 6, x + 6, y + 6, RED)
    p.dot(x + 3, y + 2, BLACK)
    p.dot(x + 3, y + 3, BLACK)
    p.dot(x + 3, y + 5, BLACK)


def arrow(p, y, x0, x1, c):
    # Horizontal arrow from x0 to x1 (head at x1), 3 pixels thick.
    p.rect(min(x0, x1), y - 1, max(x0, x1), y + 1, fill=c)
    d = 1 if x1 > x0 else -1
    for k in range(4):
        p.line(x1 - d * k, y - 3 + k, x1 - d * k, y + 3 - k, c)


def connector(p, digit):
    p.rect(1, 4, 14, 11, fill=LIGHT, edge=DARK)
    for x in range(3, 13, 2):
        p.dot(x, 6, BLACK)
    p.rect(5, 8, 11, 14, fill=WHITE, edge=NAVY)
    p.glyph(digit, 7, 9, NAVY)


def images():
    out = {}

    p = Picture(); radio(p); out["imgIcon_Tree_Rig"] = p
    p = Picture(); folder(p); out["imgIcon_Tree_Folder01"] = p
    p = Picture(); page(p); out["imgIcon_Tree_Note01"] = p
    p = Picture(); page(p, lines=False)
    p.rect(4, 5, 11, 13, fill=WHITE, edge=GREY)
    p.rect(4, 5, 11, 6, fill=BLUE)
    for y in (8, 10, 12):
        p.line(4, y, 11, y, GREY)
    p.line(6, 5, 6, 13, GREY)
    out["imgIcon_Tree_Note02"] = p
    p = Picture(); warning(p, 0, 0); out["imgIcon_Tree_Warn_LT"] = p
    p = Picture(); warning(p, 9, 9); out["imgIcon_Tree_Warn_RB"] = p

    p = Picture(); page(p, lines=False)
    for (x0, y0, x1, y1) in ((4, 9, 10, 9), (7, 6, 7, 12), (5, 7, 9, 11), (5, 11, 9, 7)):
        p.line(x0, y0, x1, y1, DARKYELLOW)
    out["imgIcon_Bar_File_New"] = p
    p = Picture(); folder(p, open_=True); out["imgIcon_Bar_File_Open"] = p
    p = Picture()
    p.rect(1, 1, 14, 14, fill=BLUE, edge=NAVY)
    p.rect(4, 1, 11, 6, fill=WHITE, edge=NAVY)
    p.rect(9, 2, 10, 5, fill=NAVY)
    p.rect(3, 9, 12, 14, fill=LIGHT, edge=NAVY)
    out["imgIcon_Bar_File_Save"] = p
    for n in range(1, 5):
        p = Picture(); connector(p, str(n)); out["imgIcon_Bar_Com%d" % n] = p
    p = Picture(); radio(p, x=8); arrow(p, 10, 7, 0, GREEN); out["imgIcon_Bar_Clone_Read"] = p
    p = Picture(); radio(p, x=8); arrow(p, 10, 0, 7, RED); out["imgIcon_Bar_Clone_Write"] = p
    p = Picture(); p.disc(7.5, 7.5, 7, BLUE, NAVY)
    p.rect(7, 3, 8, 4, fill=WHITE)
    p.rect(7, 6, 8, 11, fill=WHITE)
    p.line(6, 6, 6, 6, WHITE)
    p.line(6, 12, 9, 12, WHITE)
    out["imgIcon_Bar_Clone_Info"] = p
    p = Picture()
    for k in range(9):
        p.line(4 + k, 11 - k, 5 + k, 12 - k, YELLOW)
        p.dot(3 + k, 11 - k, DARKYELLOW)
        p.dot(5 + k, 13 - k, DARKYELLOW)
    p.line(12, 2, 14, 4, RED)
    p.line(13, 1, 14, 2, RED)
    p.dot(2, 13, BLACK); p.dot(3, 13, DARK); p.dot(2, 12, DARK)
    out["imgIcon_Bar_Pcg_Pen"] = p
    p = Picture(); p.rect(2, 3, 13, 12, fill=NAVY, edge=BLACK); p.rect(1, 2, 4, 5, fill=WHITE, edge=BLACK)
    out["imgIcon_Bar_Pcg_Fill"] = p
    p = Picture()
    p.line(7, 1, 7, 14, BLACK); p.line(8, 1, 8, 14, BLACK)
    p.line(1, 7, 14, 7, BLACK); p.line(1, 8, 14, 8, BLACK)
    for k in range(1, 4):
        p.line(7 - k, 1 + k, 8 + k, 1 + k, BLACK)
        p.line(7 - k, 14 - k, 8 + k, 14 - k, BLACK)
        p.line(1 + k, 7 - k, 1 + k, 8 + k, BLACK)
        p.line(14 - k, 7 - k, 14 - k, 8 + k, BLACK)
    out["imgIcon_Bar_Pcg_Slider"] = p
    return out


def main():
    folder_ = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "files")
    for name, picture in images().items():
        with open(os.path.join(folder_, name + ".png"), "wb") as f:
            f.write(picture.png())


if __name__ == "__main__":
    main()
