#!/usr/bin/env python3
"""Writes a small little-endian TIFF for the TIFF reader tests, with the standard library only.

make_tiff.py OUT [key=value ...]
  width, height     picture size (default 3 x 2)
  bits              bits per sample (8); spp  samples per pixel (1)
  photometric       (0 white is zero)
  xres, yres        resolutions as N/D (none when absent); unit  resolution unit (2 inch)
  compression       (1)
  samples           the pixel bytes as hex (default: a ramp of the right length)
  strips            rows per strip (all rows in one strip)
  directory=end     the directory after the pixels instead of at offset 8
"""
import struct
import sys

out = sys.argv[1]
opt = dict(a.split("=", 1) for a in sys.argv[2:])
width, height = int(opt.get("width", 3)), int(opt.get("height", 2))
bits, spp = int(opt.get("bits", 8)), int(opt.get("spp", 1))
row_bytes = (width * bits * spp + 7) // 8
pixels = bytes.fromhex(opt["samples"]) if "samples" in opt else bytes(i * 7 % 256 for i in range(row_bytes * height))
per_strip = int(opt.get("strips", height))
strips = [pixels[s * row_bytes : (s + per_strip) * row_bytes] for s in range(0, height, per_strip)]

entries = []  # (tag, type, values or bytes to place after the directory)
def add(tag, kind, values):
    entries.append((tag, kind, values))

add(256, 4, [width])
add(257, 4, [height])
add(258, 3, [bits] * spp)
add(259, 3, [int(opt.get("compression", 1))])
add(262, 3, [int(opt.get("photometric", 0))])
add(273, 4, None)  # strip offsets, filled in below
add(277, 3, [spp])
if "strips" in opt:
    add(278, 4, [per_strip])
add(279, 4, [len(s) for s in strips])
for tag, key in ((282, "xres"), (283, "yres")):
    if key in opt:
        add(tag, 5, [tuple(map(int, opt[key].split("/")))])
add(296, 3, [int(opt.get("unit", 2))])

size = {3: 2, 4: 4, 5: 8}
directory_size = 2 + 12 * len(entries) + 4
pixels_first = opt.get("directory") == "end"
pixel_start = 8
directory_at = 8 + len(pixels) if pixels_first else 8
extra_at = directory_at + directory_size
if not pixels_first:
    pixel_start = None  # after the extra values

extra = b""
fields = []
offsets_entry = None
for tag, kind, values in entries:
    if values is None:
        offsets_entry = len(fields)
        fields.append([tag, kind, len(strips), 0])
        continue
    data = b"".join(struct.pack("<II", *v) if kind == 5 else struct.pack("<H" if kind == 3 else "<I", v) for v in values)
    if len(data) <= 4:
        fields.append([tag, kind, len(values), struct.unpack("<I", data.ljust(4, b"\0"))[0]])
    else:
        fields.append([tag, kind, len(values), extra_at + len(extra)])
        extra += data
if pixel_start is None:
    pixel_start = extra_at + len(extra)
starts, at = [], pixel_start
for s in strips:
    starts.append(at)
    at += len(s)
if len(strips) == 1:
    fields[offsets_entry][3] = starts[0]
else:
    fields[offsets_entry][3] = extra_at + len(extra)
    extra += b"".join(struct.pack("<I", s) for s in starts)
    if not pixels_first:  # the offsets array moved the pixels
        shift = 4 * len(strips)
        starts = [s + shift for s in starts]
        extra = extra[: -4 * len(strips)] + b"".join(struct.pack("<I", s) for s in starts)

directory = struct.pack("<H", len(fields)) + b"".join(struct.pack("<HHII", *f) for f in fields) + b"\0\0\0\0"
body = directory + extra
head = b"II" + struct.pack("<HI", 42, directory_at)
with open(out, "wb") as f:
    f.write(head + (pixels + body if pixels_first else body + pixels))
