#!/usr/bin/env python3
"""Writes a small PNG of any colour type and bit depth for the PNG reader tests, with the
standard library only, so the file holds exactly what the arguments say.

make_png.py DESC...   with each DESC  OUT:TYPE:DEPTH:WIDTH:HEIGHT[:FLAG,FLAG...]  and the flags
  interlace  Adam7 passes instead of plain rows
  trns       a tRNS chunk (grey 1, colour (1, 2, 3) or alphas for the first palette entries)
  filter=N   the filter byte of every row (N > 4 is no PNG filter at all)
  cut=N      drop the last N bytes of the image data stream
  rows=N     image data for N rows, whatever the header says
  huge       a private chunk before the image data whose length field claims 2^31 bytes
Samples follow a fixed pattern; palette entry 0 is (255, 0, 0).
"""
import struct
import sys
import zlib


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


PASSES = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def write_png(out, ctype, depth, width, height, flags):
    interlace = "interlace" in flags
    filter_byte = next((int(f[7:]) for f in flags if f.startswith("filter=")), 0)
    cut = next((int(f[4:]) for f in flags if f.startswith("cut=")), 0)
    data_rows = next((int(f[5:]) for f in flags if f.startswith("rows=")), height)
    samples = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    top = (1 << depth) - 1

    def row_bytes(xs, y):
        values = [(x * 37 + y * 91 + c * 53 + x * y * 7) * (1 + top // 255) % (top + 1)
                  for x in xs for c in range(samples)]
        if depth == 16:
            return b"".join(struct.pack(">H", v) for v in values)
        if depth == 8:
            return bytes(values)
        acc, n, packed = 0, 0, bytearray()
        for v in values:
            acc, n = (acc << depth) | v, n + depth
            if n == 8:
                packed.append(acc)
                acc, n = 0, 0
        if n:
            packed.append(acc << (8 - n))
        return bytes(packed)

    raw = bytearray()
    for x0, y0, dx, dy in PASSES if interlace else [(0, 0, 1, 1)]:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, data_rows, dy):
            raw.append(filter_byte)
            raw += row_bytes(xs, y)
    data = zlib.compress(bytes(raw))
    data = data[: len(data) - cut] if cut else data

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, ctype, 0, 0, int(interlace)))
    if ctype == 3:
        entries = [(255, 0, 0)] + [((i * 7) % 256, (i * 13) % 256, 255 - i) for i in range(1, top + 1)]
        png += chunk(b"PLTE", b"".join(bytes(e) for e in entries))
    if "trns" in flags:
        trns = {0: struct.pack(">H", 1), 2: struct.pack(">HHH", 1, 2, 3), 3: bytes([0, 128, 7][: top + 1])}[ctype]
        png += chunk(b"tRNS", trns)
    if "huge" in flags:
        png += struct.pack(">I", 1 << 31) + b"hUGe" + bytes(8)
    png += chunk(b"IDAT", data) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


for desc in sys.argv[1:]:
    fields = desc.split(":")
    write_png(fields[0], *map(int, fields[1:5]), fields[5].split(",") if len(fields) > 5 else [])
