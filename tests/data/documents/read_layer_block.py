#!/usr/bin/env python3
"""Reads one layer's pixel block from a packer file on its own, with Python's zlib and
python-snappy, and writes the layer's pixels to OUT: rows top to bottom, 4 bytes B, G, R, A per
pixel for depth 32, one byte per pixel for depth 8, and one byte 0 or 1 per pixel for depth 1.

    read_layer_block.py PACKER NAME LAYOUT DEPTH WIDTH HEIGHT OUT

LAYOUT 2 is the tiled block (stored record), 1 the zlib-compressed row records. Cells without a
stored tile read as zero.
"""
import struct
import sys
import zlib

import snappy

HEADER = 132
SIDE = 128


def find_record(data, name):
    pos = 0
    while len(data) - pos >= HEADER:
        magic, _, kind, stored, size = struct.unpack_from("<4siiii", data, pos)
        if magic != b"PAC ":
            break
        record = data[pos + 68:pos + 132].split(b"\0", 1)[0].decode()
        payload = data[pos + HEADER:pos + HEADER + stored]
        if record == name:
            return zlib.decompress(payload) if kind == 1 else payload
        pos += HEADER + stored
    sys.exit("no record " + name)


def pixel_bytes(depth):
    return 4 if depth == 32 else 1


def row_bytes(depth, pixels):
    return pixels // 8 if depth == 1 else pixels * pixel_bytes(depth)


def unpack_row(depth, raw, count):
    """The first count pixels of a packed row as one value per pixel."""
    if depth != 1:
        return raw[:count * pixel_bytes(depth)]
    return bytes((raw[x >> 3] >> (x & 7)) & 1 for x in range(count))


def put(image, depth, width, x0, y, pixels):
    size = pixel_bytes(depth)
    start = (y * width + x0) * size
    image[start:start + len(pixels)] = pixels


def read_tiles(block, depth, width, height, image):
    (count,) = struct.unpack_from("<I", block, 0)
    if count == 0:
        return
    assert struct.unpack_from("<I", block, 4)[0] == SIDE
    pos = 8
    tile_row = row_bytes(depth, SIDE)
    for _ in range(count):
        col, row, codec, length = struct.unpack_from("<IIII", block, pos)
        payload = block[pos + 16:pos + 16 + length]
        raw = zlib.decompress(payload) if codec == 0 else snappy.uncompress(payload)
        assert len(raw) == tile_row * SIDE, len(raw)
        for j in range(SIDE):
            y = row * SIDE + j
            visible = min(SIDE, width - col * SIDE)
            if y < height and visible > 0:
                put(image, depth, width, col * SIDE, y, unpack_row(depth, raw[j * tile_row:], visible))
        pos += 16 + length + (-length) % 4
    assert pos == len(block), (pos, len(block))


def read_rows(block, depth, width, height, image):
    padded = (width + 63) // 64 * 64
    record = 4 + row_bytes(depth, padded)
    assert len(block) % record == 0
    for pos in range(0, len(block), record):
        (y,) = struct.unpack_from("<I", block, pos)
        assert y < height
        put(image, depth, width, 0, y, unpack_row(depth, block[pos + 4:pos + record], width))


def main():
    packer, name, layout, depth, width, height, out = sys.argv[1:]
    layout, depth, width, height = int(layout), int(depth), int(width), int(height)
    with open(packer, "rb") as f:
        block = find_record(f.read(), name)
    image = bytearray(width * height * pixel_bytes(depth))
    (read_tiles if layout == 2 else read_rows)(block, depth, width, height, image)
    with open(out, "wb") as f:
        f.write(image)


main()
