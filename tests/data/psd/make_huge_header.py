#!/usr/bin/python3
"""Writes the PSD files whose header claims 30000 x 30000 RGBA pixels while the file holds next to
nothing, for the reader tests, the benchmark and the fuzz seeds.

make_huge_header.py FOLDER
  huge_raw.psd            the 40 bytes of a header, empty sections and a raw merged image's word
  huge_packbits.psd       the same saying PackBits
  huge_layered_raw.psd    a layer record of 30000 x 30000 whose channels hold only their word,
  huge_layered_packbits.psd  then the merged image's word
  huge_bitmap_channels.psd   a bitmap of two channels (one more than it may use), raw
"""
import os
import struct
import sys

SIDE = 30000


def psd(compression, layered, bitmap=False):
    form = (2, 1, 0) if bitmap else (4, 8, 3)  # channels, depth, colour mode
    head = b"8BPS" + struct.pack(">H", 1) + bytes(6) + struct.pack(">HIIHH", form[0], SIDE, SIDE, *form[1:])
    section = b""
    if layered:
        channels = [0, 1, 2, -1]
        rec = struct.pack(">iiiiH", 0, 0, SIDE, SIDE, len(channels))
        rec += b"".join(struct.pack(">hI", c, 2) for c in channels)
        extra = struct.pack(">II", 0, 0) + b"\x01L\0\0"
        rec += b"8BIMnorm" + bytes([255, 0, 8, 0]) + struct.pack(">I", len(extra)) + extra
        info = struct.pack(">h", -1) + rec + struct.pack(">H", compression) * len(channels)
        info += bytes(len(info) % 2)
        section = struct.pack(">I", len(info)) + info + struct.pack(">I", 0)
    return head + struct.pack(">II", 0, 0) + struct.pack(">I", len(section)) + section + struct.pack(">H", compression)


folder = sys.argv[1]
for name, compression, layered, bitmap in [("huge_raw", 0, False, False), ("huge_packbits", 1, False, False),
                                           ("huge_layered_raw", 0, True, False),
                                           ("huge_layered_packbits", 1, True, False),
                                           ("huge_bitmap_channels", 0, False, True)]:
    with open(os.path.join(folder, name + ".psd"), "wb") as f:
        f.write(psd(compression, layered, bitmap))
