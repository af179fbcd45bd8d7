#!/usr/bin/env python3
"""Writes a small PSD for the PSD reader tests, with the standard library only.

make_psd.py OUT [key=value ...]
  mode         colour mode (3 RGB); channels (3); width, height (4 x 3); depth bits (8)
  version      (1)
  compression  of the merged image (0 raw, 1 PackBits, 2 ZIP: only the field)
  thumb        jpeg:PATH (a JPEG thumbnail resource) or raw (a 2 x 2 raw RGB one: red, green,
               blue, white); none by default. A resource without a thumbnail always comes first.
Samples of the merged image: channel c of pixel (x, y) is (40 x + 70 y + 90 c) mod 256.
"""
import struct
import sys

out = sys.argv[1]
opt = dict(a.split("=", 1) for a in sys.argv[2:])
mode, channels = int(opt.get("mode", 3)), int(opt.get("channels", 3))
width, height, depth = int(opt.get("width", 4)), int(opt.get("height", 3)), int(opt.get("depth", 8))
compression = int(opt.get("compression", 0))


def resource(rid, data):
    block = b"8BIM" + struct.pack(">H", rid) + b"\0\0" + struct.pack(">I", len(data)) + data
    return block + (b"\0" if len(data) % 2 else b"")


resources = resource(1005, bytes(16))  # resolution info, not read
thumb = opt.get("thumb")
if thumb == "raw":
    rows = bytes([255, 0, 0, 0, 255, 0, 0, 0]) + bytes([0, 0, 255, 255, 255, 255, 0, 0])
    resources += resource(1036, struct.pack(">IIIIIIHH", 0, 2, 2, 8, 16, 16, 24, 1) + rows)
elif thumb and thumb.startswith("jpeg:"):
    jpeg = open(thumb[5:], "rb").read()
    resources += resource(1036, struct.pack(">IIIIIIHH", 1, 0, 0, 0, 0, len(jpeg), 24, 1) + jpeg)

row_bytes = (width + 7) // 8 if depth == 1 else width * depth // 8
planes = [bytes((40 * x + 70 * y + 90 * c) % 256 for y in range(height) for x in range(row_bytes))
          for c in range(channels)]


def packbits(row):
    coded = b""
    for i in range(0, len(row), 128):
        chunk = row[i:i + 128]
        coded += bytes([len(chunk) - 1]) + chunk
    return coded


if compression == 1:
    rows = [packbits(p[y * row_bytes:(y + 1) * row_bytes]) for p in planes for y in range(height)]
    image = struct.pack(">H", 1) + b"".join(struct.pack(">H", len(r)) for r in rows) + b"".join(rows)
else:
    image = struct.pack(">H", compression) + b"".join(planes)

head = b"8BPS" + struct.pack(">H", int(opt.get("version", 1))) + bytes(6)
head += struct.pack(">HIIHH", channels, height, width, depth, mode)
colour = bytes(range(256)) + bytes(255 - i for i in range(256)) + bytes(i * 7 % 256 for i in range(256)) if mode == 2 else b""
with open(out, "wb") as f:
    f.write(head + struct.pack(">I", len(colour)) + colour + struct.pack(">I", len(resources)) + resources +
            struct.pack(">I", 0) + image)
