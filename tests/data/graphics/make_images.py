#!/usr/bin/env python3
"""Writes the small image fixtures of the graphics tests with the standard library only, so that
they do not come from the code under test. Run from this folder: python3 make_images.py"""
import struct
import zlib


def os2_4bit():
    # 12-byte header, 4 bits a pixel, a colour table of three RGB triples (fewer than 16).
    width, height = 5, 3
    palette = [(0, 0, 0), (255, 0, 0), (0, 0, 255)]  # as R, G, B
    rows_top_down = [[0, 1, 2, 1, 0], [1, 1, 1, 1, 1], [2, 0, 2, 0, 2]]
    table = b"".join(bytes((b, g, r)) for r, g, b in palette)
    stride = ((width * 4 + 31) // 32) * 4
    data = b""
    for row in reversed(rows_top_down):
        packed = bytearray(stride)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (0 if x % 2 else 4)
        data += bytes(packed)
    offset = 14 + 12 + len(table)
    header = struct.pack("<IHHHH", 12, width, height, 1, 4)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    return file_header + header + table + data


def png_chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload +
            struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def png(width, height, depth, colour_type, rows, extra=b""):
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)) +
            extra + png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b""))


def rgba_png():
    rows = [bytes([255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0]),
            bytes([10, 20, 30, 255, 200, 100, 50, 255, 255, 255, 255, 255])]
    return png(3, 2, 8, 6, rows)


def indexed_png():
    # Two bits a pixel, four palette entries, entry 0 fully transparent.
    palette = bytes([0, 0, 0, 255, 255, 0, 0, 128, 128, 255, 255, 255])
    extra = png_chunk(b"PLTE", palette) + png_chunk(b"tRNS", bytes([0]))
    rows = [bytes([0b00011011]), bytes([0b11100100])]
    return png(4, 2, 2, 3, rows, extra)


for name, data in [("os2-4bit.bmp", os2_4bit()), ("rgba.png", rgba_png()),
                   ("indexed.png", indexed_png())]:
    with open(name, "wb") as f:
        f.write(data)
