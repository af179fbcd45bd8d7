#!/usr/bin/python3
"""Writes a small layered PSD for the PSD reader tests, with the standard library only.

make_layered_psd.py OUT CASE [ICC]
Every file is 4 x 3 pixels; layer records go bottom first. CASE is one of:
  cmyk         CMYK, one record C, M, Y, K and transparency: pixel 0 C 128, M 255, Y 255, K 255; pixel 1
               C 200, K 100 (M, Y 255); the rest no ink; no ICC block unless ICC names a CMYK profile
  left        one RGB record of 12 x 1 at left -10: column i has red 20 i
  mask        a record with channels 0, 1, 2, -1 and a -2 layer mask whose data are two bytes longer than
              its compression and row counts say, under a second record "top"
  zip         one record whose channels say ZIP compression
  many        1025 empty records
  past        one record whose channel length runs past the layer section
  inverted    one record with bottom above top
  noblend     one record whose blend signature is not "8BIM"
  luni        a "luni" block whose count runs past the block
  guides      a guide block whose count runs past the block
  rgb3        a record of channels 0, 1, 2 only (alpha 255 over its rectangle), no target block
  group       a divider, "in", and the open pass-through group "グループ" (its name in "luni" only) closing them
  maskhalf    one record of alpha 200 whose layer mask (raw) is 0 over the left two columns, default 255
  maskdefault the same with a mask (PackBits) of 128 over the 2 x 2 square at (1, 0), default colour 0
  maskoff     maskhalf with the mask's disabled flag set
  nopalette   an indexed record (channels 0 and -1) of a file whose colour mode data is empty
  shortpalette the same with a colour table of four entries (12 bytes) for indices up to 11
"""
import struct
import sys

W, H = 4, 3


def pstr(name, pad):
    b = bytes([len(name)]) + name
    return b + bytes((-len(b)) % pad)


def resource(rid, data):
    return b"8BIM" + struct.pack(">H", rid) + b"\0\0" + struct.pack(">I", len(data)) + data + bytes(len(data) % 2)


def record(rect, channels, name=b"L", blend=b"8BIM", key=b"norm", extra_blocks=b"", mask=b""):
    """channels: list of (id, data bytes incl. compression); mask: the layer mask data."""
    top, left, bottom, right = rect
    r = struct.pack(">iiiiH", top, left, bottom, right, len(channels))
    for cid, data in channels:
        r += struct.pack(">hI", cid, len(data))
    extra = struct.pack(">I", len(mask)) + mask + struct.pack(">I", 0) + pstr(name, 4) + extra_blocks
    r += blend + key + bytes([255, 0, 8, 0]) + struct.pack(">I", len(extra)) + extra
    return r


def raw(values):
    return struct.pack(">H", 0) + bytes(values)


def packed_rows(rows):
    data = struct.pack(">H", 1) + b"".join(struct.pack(">H", len(r) + 1) for r in rows)
    return data + b"".join(bytes([len(r) - 1]) + bytes(r) for r in rows)


def layered(records, mode=3, resources=b"", count=None, merged_channels=3, section_extra=0, colour=b""):
    recs = b"".join(r for r, _ in records)
    chans = b"".join(d for _, chs in records for _, d in chs)
    n = len(records) if count is None else count
    info = struct.pack(">h", n) + recs + chans
    info += bytes(len(info) % 2)
    section = struct.pack(">I", len(info)) + info + struct.pack(">I", 0)
    head = b"8BPS" + struct.pack(">H", 1) + bytes(6) + struct.pack(">HIIHH", merged_channels, H, W, 8, mode)
    merged = struct.pack(">H", 0) + bytes(W * H * merged_channels)
    return (head + struct.pack(">I", len(colour)) + colour + struct.pack(">I", len(resources)) + resources +
            struct.pack(">I", len(section) + section_extra) + section + merged)


def one(rect, channels, **kw):
    return (record(rect, channels, **kw), channels)


def main():
    out, case = sys.argv[1], sys.argv[2]
    full = (0, 0, H, W)
    rgba = [(c, raw([40 * c + i for i in range(W * H)])) for c in (0, 1, 2)] + [(-1, raw([255] * (W * H)))]
    if case == "cmyk":
        c = [128, 200] + [255] * 10
        m = [255, 255] + [255] * 10
        y = [255, 255] + [255] * 10
        k = [255, 100] + [255] * 10
        chans = [(0, raw(c)), (1, raw(m)), (2, raw(y)), (3, raw(k)), (-1, raw([255] * 12))]
        res = resource(1039, open(sys.argv[3], "rb").read()) if len(sys.argv) > 3 else b""
        data = layered([one(full, chans)], mode=4, resources=res, merged_channels=4)
    elif case == "left":
        chans = [(0, raw([20 * i for i in range(12)])), (1, raw([0] * 12)), (2, raw([0] * 12)),
                 (-1, raw([255] * 12))]
        data = layered([one((1, -10, 2, 2), chans)])
    elif case == "mask":
        # GIMP writes a layer mask as channel -2 over the mask rectangle of the extra data.
        mask = packed_rows([[255] * W] * H)
        body = record(full, rgba + [(-2, mask)])
        data = layered([(body, rgba + [(-2, mask)]), one(full, rgba, name=b"top")])
    elif case in ("maskhalf", "maskdefault", "maskoff"):
        # The mask's rectangle, default colour and flags (bit 1: disabled), as GIMP writes them.
        colour = [(c, raw([40 * c + i for i in range(W * H)])) for c in (0, 1, 2)] + [(-1, raw([200] * (W * H)))]
        if case == "maskdefault":
            rect, default, values = (0, 1, 2, 3), 0, packed_rows([[128] * 2] * 2)
        else:
            rect, default, values = (0, 0, 3, 2), 255, raw([0] * 6)
        flags = 2 if case == "maskoff" else 0
        mask = struct.pack(">iiiiBBH", *rect, default, flags, 0)
        chans = colour + [(-2, values)]
        data = layered([(record(full, chans, mask=mask), chans)])
    elif case == "zip":
        z = [(c, struct.pack(">H", 2) + bytes(12)) for c in (0, 1, 2)]
        data = layered([one(full, z)])
    elif case == "many":
        empty = [(0, raw([]))]
        data = layered([one((0, 0, 0, 0), empty)] * 1025)
    elif case == "past":
        data = bytearray(layered([one(full, rgba)]))
        at = data.find(struct.pack(">hI", 0, 14))  # channel 0's length
        data[at + 2:at + 6] = struct.pack(">I", 100000)
        data = bytes(data)
    elif case == "inverted":
        data = layered([one((3, 0, 0, 4), rgba)])
    elif case == "noblend":
        data = layered([one(full, rgba, blend=b"8BIX")])
    elif case == "luni":
        data = layered([one(full, rgba, extra_blocks=b"8BIMluni" + struct.pack(">II", 8, 9) + b"\0A\0B")])
    elif case == "guides":
        g = struct.pack(">IIII", 1, 576, 576, 3) + struct.pack(">IB", 64, 0)
        data = layered([one(full, rgba)], resources=resource(1032, g))
    elif case == "rgb3":
        data = layered([one((1, 1, 3, 3), [(c, raw([9 * c] * 4)) for c in (0, 1, 2)])])
    elif case == "group":
        def lsct(kind, key=b""):
            body = struct.pack(">I", kind) + (b"8BIM" + key if key else b"")
            return b"8BIMlsct" + struct.pack(">I", len(body)) + body
        name = "グループ".encode("utf-16-be")
        luni = b"8BIMluni" + struct.pack(">II", 4 + len(name), len(name) // 2) + name
        empty = [(c, raw([])) for c in (0, 1, 2, -1)]
        data = layered([one((0, 0, 0, 0), empty, name=b"</Layer group>", extra_blocks=lsct(3)),
                        one(full, rgba, name=b"in"),
                        one((0, 0, 0, 0), empty, name=b"?", key=b"pass", extra_blocks=luni + lsct(1, b"pass"))])
    elif case in ("nopalette", "shortpalette"):
        chans = [(0, raw(range(W * H))), (-1, raw([255] * (W * H)))]
        table = bytes(range(12)) if case == "shortpalette" else b""
        data = layered([one(full, chans)], mode=2, merged_channels=1, colour=table)
    else:
        raise SystemExit("unknown case " + case)
    open(out, "wb").write(data)


main()
