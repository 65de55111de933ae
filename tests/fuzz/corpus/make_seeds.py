#!/usr/bin/env python3
"""Writes the generated seeds: BMP files in the formats the fixtures lack and region programs in
the byte language of RegionsFuzz.cpp. Standard library only. Run from this folder:
python3 make_seeds.py

The other seeds are fixtures: images from tests/data/graphics and examples/glyphs, text forms
from tests/data/forms and tests/data/hosts (other-*: tests/data/forms/from-other-tools), binary
forms from tests/data/forms and those text forms converted (zarnbutton convert F.txt F.dfm
--binary), and for package_info the resource sections of the built modules (objcopy -j
.resources build/packages/M M), which keep them small.
"""
import struct


def bmp(width, height, bits, pixels, palette=(), compression=0, header=40, masks=(),
        colours_used=0):
    """pixels: the bytes of the pixel array exactly as stored (rows padded, or RLE)."""
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression, len(pixels),
                       2835, 2835, colours_used, 0)
    if header > 40:
        extra = b"".join(struct.pack("<I", m) for m in masks)
        info += extra + bytes(header - 40 - len(extra))
        masks_after = b""
    else:
        masks_after = b"".join(struct.pack("<I", m) for m in masks)
    offset = 14 + len(info) + len(masks_after) + len(table)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info +
            masks_after + table + pixels)


def rows(width, height, bits, value):
    stride = ((width * bits + 31) // 32) * 4
    out = bytearray()
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            v = value(x, y)
            if bits < 8:
                per = 8 // bits
                row[x // per] |= v << (8 - bits * (x % per + 1))
            else:
                row[x * bits // 8:(x + 1) * bits // 8] = v.to_bytes(bits // 8, "little")
        out += row
    return bytes(out)


GREY = [(0, 0, 0), (255, 255, 255)]
SIXTEEN = [(i * 17, 255 - i * 17, (i * 53) % 256) for i in range(16)]

BITMAPS = {
    "mono-9x3.bmp": bmp(9, 3, 1, rows(9, 3, 1, lambda x, y: (x + y) & 1), GREY),
    "pal8-used3.bmp": bmp(5, 4, 8, rows(5, 4, 8, lambda x, y: (x * y) % 3),
                          SIXTEEN[:3], colours_used=3),
    # Encoded run, absolute run (padded to a word), delta, end of line, end of bitmap.
    "rle8.bmp": bmp(8, 4, 8, bytes([3, 1, 0, 3, 2, 0, 1, 0, 2, 3, 0, 0,
                                    0, 2, 3, 0, 5, 2, 0, 0,
                                    8, 3, 0, 0,
                                    4, 1, 0, 1]), SIXTEEN[:4], compression=1),
    "rle4.bmp": bmp(8, 3, 4, bytes([4, 0x12, 0, 4, 0x34, 0x56, 0, 0, 8, 0x77, 0, 0, 0, 1]),
                    SIXTEEN, compression=2),
    "rgb555-topdown.bmp": bmp(4, -3, 16, rows(4, 3, 16, lambda x, y: (x << 10) | (y << 5) | 31)),
    "rgb565-bitfields.bmp": bmp(3, 3, 16, rows(3, 3, 16, lambda x, y: (x << 11) | (y << 6) | 7),
                                compression=3, masks=(0xF800, 0x07E0, 0x001F)),
    "rgb24-topdown.bmp": bmp(3, -2, 24, rows(3, 2, 24, lambda x, y: 0x102030 * (x + 1) + y)),
    "argb32.bmp": bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: 0x80FF0000 >> (8 * (x + y)))),
    "v5-bitfields32.bmp": bmp(2, 2, 32, rows(2, 2, 32, lambda x, y: 0x00FF00FF + x + y),
                              compression=3, header=124,
                              masks=(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)),
}


def coord(c):
    return c + 16  # Int(-16, 47)


def delta(d):
    return d + 8  # Int(-8, 7)


def point(p):
    return p + 24  # Int(-24, 71)


RECT, ELLIPSE, POLYGON, COMBINE, OFFSET, FAR, PT, ROW, DELETE, EQUAL, FILL = range(11)
AND, OR, XOR, DIFF, COPY = 1, 2, 3, 4, 5
ALTERNATE, WINDING = 1, 2


def polygon(slot, points, mode):
    out = [POLYGON, slot, len(points) - 1]
    for x, y in points:
        out += [coord(x), coord(y)]
    return out + [mode]


def fill(slot, ox, oy, clip):
    return [FILL, slot, ox + 8, oy + 8] + [c + 4 for c in clip]


PROGRAMS = {
    # The button's top region at 40 x 30: an elliptic ring cut by a triangle, then its bevel.
    "ring-sector.bin": [ELLIPSE, 0, coord(2), coord(2), coord(38), coord(28),
                        ELLIPSE, 1, coord(10), coord(8), coord(30), coord(22),
                        COMBINE, 0, 0, 1, XOR] +
                       polygon(2, [(3, 1), (36, 1), (20, 13)], ALTERNATE) +
                       [COMBINE, 2, 2, 0, AND, OFFSET, 2, delta(-1), delta(-1)] +
                       fill(2, 0, 0, (0, 0, 48, 48)) +
                       [OFFSET, 2, delta(2), delta(2), ROW, 2, point(5), PT, 2, point(20),
                        point(4), EQUAL, 0, 1, DELETE, 1, EQUAL, 0, 0, FAR, 0, 1, FAR, 2, 0],
    # Rectangles and a diamond under every mode, copies, an offset that meets the window edge.
    "modes.bin": [RECT, 0, coord(0), coord(0), coord(20), coord(12),
                  RECT, 1, coord(30), coord(20), coord(10), coord(5)] +
                 polygon(2, [(20, 0), (40, 15), (20, 30), (0, 15)], WINDING) +
                 [COMBINE, 3, 0, 1, COPY, COMBINE, 3, 3, 2, OR, COMBINE, 3, 3, 0, DIFF,
                  COMBINE, 0, 0, 2, XOR, COMBINE, 1, 1, 2, AND, COMBINE, 1, 1, 1, 0,
                  OFFSET, 3, delta(-8), delta(7), ROW, 3, point(20), EQUAL, 3, 3] +
                 fill(3, -8, 23, (40, 40, 2, 2)),
    # A self-crossing star under both fill rules, and degenerate shapes.
    "star.bin": polygon(0, [(20, 0), (32, 36), (2, 12), (38, 12), (8, 36)], ALTERNATE) +
                polygon(1, [(20, 0), (32, 36), (2, 12), (38, 12), (8, 36)], WINDING) +
                [COMBINE, 2, 1, 0, DIFF, ROW, 2, point(18),
                 ELLIPSE, 3, coord(5), coord(5), coord(6), coord(40),
                 ELLIPSE, 0, coord(9), coord(9), coord(9), coord(20)] +
                polygon(0, [(1, 1), (5, 5), (9, 9)], WINDING) +
                [RECT, 3, coord(7), coord(7), coord(7), coord(30), EQUAL, 0, 3],
}

if __name__ == "__main__":
    for name, data in BITMAPS.items():
        with open("bitmap/" + name, "wb") as f:
            f.write(data)
    for name, program in PROGRAMS.items():
        with open("regions/" + name, "wb") as f:
            f.write(bytes(b % 256 for b in program))
