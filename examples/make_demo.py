#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the demo's glyph images and writes demo.dfm with them embedded.

Run it after changing a glyph or a button here; the images and the form are committed, so the
build needs neither Python nor this script. Glyph pixels are drawn from character maps below.
A bitmap's bottom-left pixel is its transparent colour, so every glyph keeps that corner in the
background colour.
"""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
GLYPHS = HERE / "glyphs"
MAGENTA = (255, 0, 255)

ARROW = [
    "...........",
    ".....#.....",
    "....###....",
    "...#####...",
    "..#######..",
    ".#########.",
    "....###....",
    "....###....",
    "....###....",
    "....###....",
    "...........",
]
DOT = [
    "...........",
    "...........",
    "....###....",
    "...#####...",
    "..#######..",
    "..#######..",
    "..#######..",
    "...#####...",
    "....###....",
    "...........",
    "...........",
]
TRIANGLE = [
    ".............",
    "......o......",
    ".....o#o.....",
    ".....o#o.....",
    "....o###o....",
    "....o###o....",
    "...o#####o...",
    "...o#####o...",
    "..o#######o..",
    "..o#######o..",
    ".o#########o.",
    ".ooooooooooo.",
    ".............",
]
STAR = [
    ".............",
    "......o......",
    ".....o#o.....",
    ".....o#o.....",
    "ooooo###ooooo",
    ".o#########o.",
    "..o#######o..",
    "...o#####o...",
    "...o##o##o...",
    "..o##o.o##o..",
    "..o#o...o#o..",
    "..oo.....oo..",
    ".............",
]
SMILEY = [
    ".............",
    "....ooooo....",
    "...o#####o...",
    "..o#######o..",
    ".o##k###k##o.",
    ".o##k###k##o.",
    ".o#########o.",
    ".o#k#####k#o.",
    ".o##k###k##o.",
    "..o##kkk##o..",
    "...o#####o...",
    "....ooooo....",
    ".............",
]


def rotate(rows, turns):
    """Turns a character map clockwise by quarter turns."""
    for _ in range(turns % 4):
        rows = ["".join(row[i] for row in reversed(rows)) for i in range(len(rows[0]))]
    return rows


def pixels(rows, colours):
    return [[colours[c] for c in row] for row in rows]


def bmp_bytes(image, bits):
    """A bottom-up BMP with a 40-byte header; 4 and 8 bits carry the image's own palette."""
    height, width = len(image), len(image[0])
    palette = []
    if bits <= 8:
        for row in image:
            for p in row:
                if p not in palette:
                    palette.append(p)
        palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    rows = []
    for row in reversed(image):
        if bits == 24:
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bits == 8:
            data = bytes(palette.index(p) for p in row)
        else:
            idx = [palette.index(p) for p in row] + [0]
            data = bytes((idx[i] << 4) | idx[i + 1] for i in range(0, width, 2))
        rows.append(data + b"\0" * (-len(data) % 4))
    pixel_data = b"".join(rows)
    colour_table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colour_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixel_data), 2835,
                       2835, len(palette) if bits <= 8 else 0, 0)
    return header + info + colour_table + pixel_data


def png_bytes(image):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    height, width = len(image), len(image[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in image)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


# name -> (image, file format); a form's Data is always a BMP, so a PNG glyph goes in as the
# 24-bit BMP of the same pixels.
def glyph_set():
    black = {".": MAGENTA, "#": (0, 0, 0)}
    red = {".": MAGENTA, "#": (192, 0, 0)}
    blue = {".": MAGENTA, "#": (40, 90, 220), "o": (255, 255, 255)}
    gold = {".": MAGENTA, "#": (250, 200, 30), "o": (120, 60, 0)}
    smile = {".": MAGENTA, "#": (255, 230, 40), "o": (90, 60, 0), "k": (0, 0, 0)}
    return {
        "arrow-up.bmp": (pixels(ARROW, black), 4),
        "arrow-right.bmp": (pixels(rotate(ARROW, 1), black), 4),
        "arrow-down.bmp": (pixels(rotate(ARROW, 2), black), 4),
        "arrow-left.bmp": (pixels(rotate(ARROW, 3), black), 4),
        "dot.bmp": (pixels(DOT, red), 8),
        "triangle-up.png": (pixels(TRIANGLE, blue), "png"),
        "triangle-right.png": (pixels(rotate(TRIANGLE, 1), blue), "png"),
        "triangle-down.png": (pixels(rotate(TRIANGLE, 2), blue), "png"),
        "triangle-left.png": (pixels(rotate(TRIANGLE, 3), blue), "png"),
        "star.png": (pixels(STAR, gold), "png"),
        "smiley.bmp": (pixels(SMILEY, smile), 24),
    }


def data_block(bmp, indent):
    """Bitmap Data as a form file holds it: a 32-bit size, then the BMP, 64 hex digits a line."""
    payload = (struct.pack("<I", len(bmp)) + bmp).hex().upper()
    pad = " " * (indent + 2)
    lines = [pad + payload[i:i + 64] for i in range(0, len(payload), 64)]
    return "{\n" + "\n".join(lines) + "}"


# The buttons: every combination of shape and style, glyphs from BMP and PNG files, letters,
# several sizes and colour sets. Every button calls the same five handlers, so the printed
# sender tells them apart.
BUTTONS = [
    dict(name="EllipseFlat", left=16, top=16, width=120, height=90, shape="shEllipse",
         style="stFlat"),
    dict(name="DiamondArrows", left=160, top=8, width=112, height=112, shape="shDiamond",
         style="stRaised",
         glyphs={"PicLeft": "arrow-left.bmp", "PicRight": "arrow-right.bmp",
                 "PicTop": "arrow-up.bmp", "PicBottom": "arrow-down.bmp",
                 "PicCenter": "dot.bmp"},
         colours={"ButtonPressed": "clAqua"}),
    dict(name="EllipseTriangles", left=296, top=12, width=148, height=104, shape="shEllipse",
         style="stRaised",
         glyphs={"PicLeft": "triangle-left.png", "PicRight": "triangle-right.png",
                 "PicTop": "triangle-up.png", "PicBottom": "triangle-down.png",
                 "PicCenter": "star.png"},
         colours={"ButtonFace": "$00D8F0F8", "ButtonPressed": "clYellow"}),
    dict(name="DiamondLetters", left=16, top=132, width=132, height=112, shape="shDiamond",
         style="stFlat", caption="*<>^v",
         font={"Color": "clNavy", "Height": "-16", "Style": "[fsBold]"},
         colours={"ColorHigh": "$00F0E8E0", "ColorLow": "$00804020",
                  "ButtonPressed": "$0080FFFF"}),
    dict(name="SmallEllipse", left=176, top=160, width=73, height=49, shape="shEllipse",
         style="stFlat", caption=" LRTB", glyphs={"PicCenter": "smiley.bmp"}),
    dict(name="EllipseTeal", left=280, top=136, width=164, height=116, shape="shEllipse",
         style="stFlat", caption="OWEN",
         font={"Color": "clWhite", "Height": "-15", "Style": "[fsBold]"},
         colours={"ColorHigh": "$00E0E0A0", "ColorLow": "$00404000", "ButtonFace": "clTeal",
                  "ButtonPressed": "$00B0B000"}),
]

DEFAULT_COLOURS = {"ColorHigh": "clBtnHighlight", "ColorLow": "clBtnShadow",
                   "ButtonPressed": "clBtnHighlight", "ButtonPointed": "clSilver",
                   "ButtonFace": "clBtnFace"}
HANDLERS = ["OnBtnLeftClick = LeftClick", "OnBtnRightClick = RightClick",
            "OnBtnTopClick = TopClick", "OnBtnBottomClick = BottomClick",
            "OnBtnCenterClick = CenterClick"]


def quoted(text):
    return "'" + text.replace("'", "''") + "'"


def button_text(b, bmps):
    pad = "    "
    out = [f"  object {b['name']}: TKvZarnButton",
           f"{pad}Left = {b['left']}", f"{pad}Top = {b['top']}",
           f"{pad}Width = {b['width']}", f"{pad}Height = {b['height']}",
           f"{pad}ButtonShape = {b['shape']}"]
    if "caption" in b:
        out.append(f"{pad}Caption = {quoted(b['caption'])}")
    if "font" in b:
        font = {"Charset": "DEFAULT_CHARSET", "Color": "clWindowText", "Height": "-11",
                "Name": "'MS Sans Serif'", "Style": "[]"}
        font.update(b["font"])
        out += [f"{pad}Font.{k} = {v}" for k, v in font.items()]
    for prop, file in b.get("glyphs", {}).items():
        out.append(f"{pad}Glyphs.{prop}.Data = {data_block(bmps[file], len(pad))}")
    colours = dict(DEFAULT_COLOURS)
    colours.update(b.get("colours", {}))
    out += [f"{pad}ColorOptions.{k} = {v}" for k, v in colours.items()]
    if "font" in b:
        out.append(f"{pad}ParentFont = False")
    out.append(f"{pad}ButtonStyle = {b['style']}")
    out += [pad + h for h in HANDLERS]
    out.append("  end")
    return out


def main():
    GLYPHS.mkdir(exist_ok=True)
    bmps = {}
    for name, (image, kind) in glyph_set().items():
        if kind == "png":
            (GLYPHS / name).write_bytes(png_bytes(image))
            bmps[name] = bmp_bytes(image, 24)
        else:
            bmps[name] = bmp_bytes(image, kind)
            (GLYPHS / name).write_bytes(bmps[name])
    lines = ["object DemoForm: TDemoForm", "  Left = 200", "  Top = 120",
             "  Caption = 'ZarnButton demo'", "  ClientWidth = 460", "  ClientHeight = 262",
             "  Color = clBtnFace", "  Font.Charset = DEFAULT_CHARSET",
             "  Font.Color = clWindowText", "  Font.Height = -11",
             "  Font.Name = 'MS Sans Serif'", "  Font.Style = []", "  OldCreateOrder = False",
             "  PixelsPerInch = 96", "  TextHeight = 13"]
    for b in BUTTONS:
        lines += button_text(b, bmps)
    lines.append("end")
    (HERE / "demo.dfm").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
