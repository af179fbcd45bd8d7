#!/usr/bin/env python3
"""Writes base_scene.png, the base scene with culling on and shadows off, from its description.

The camera looks along +z from (0, 64, -512) with an angle of view of 0 into 640 x 480; the
active box 256 x 128 x 512 at (0, 0, 256), colour 0xff40ff40, divisions 4 and 2, shows only
its near face, (120, 140)-(520, 340). Its edges are doubled one pixel down or right, three
division columns and one division row cross it, and the horizon (black at opacity 96 on white,
0xff9f9f9f) runs across rows 240 and 241 under it. Everything else is white.

Usage: base_scene.py [output.png]
"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 640, 480
WHITE, GREEN, HORIZON = (255, 255, 255, 255), (0x40, 0xFF, 0x40, 255), (0x9F, 0x9F, 0x9F, 255)


def picture():
    rows = [[WHITE] * WIDTH for _ in range(HEIGHT)]
    for y in (240, 241):
        rows[y] = [HORIZON] * WIDTH
    for y in (140, 141, 340, 341):  # top and bottom edges, doubled downward
        for x in range(120, 521):
            rows[y][x] = GREEN
    for x in (120, 121, 520, 521):  # left and right edges, doubled to the right
        for y in range(140, 341):
            rows[y][x] = GREEN
    for x in (220, 320, 420):  # the long side in 4 parts
        for y in range(140, 341):
            rows[y][x] = GREEN
    for x in range(120, 521):  # the short side in 2 parts
        rows[240][x] = GREEN
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    rows = picture()
    green = sum(row.count(GREEN) for row in rows)
    horizon = sum(row.count(HORIZON) for row in rows)
    assert (green, horizon) == (3388, 871), (green, horizon)
    with open(sys.argv[1] if len(sys.argv) > 1 else "base_scene.png", "wb") as out:
        out.write(png(rows))
