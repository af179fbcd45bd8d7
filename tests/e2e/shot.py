#!/usr/bin/env python3
"""Pixel checks on the scenarios' screenshots: X's own dumps (xwd) are read directly, any other
picture through ImageMagick (no Python imaging library needed). Colours are printed and taken as
six hex digits, rectangles as "x y w h".

  shot.py pixel SHOT X Y               colour of one pixel
  shot.py bbox SHOT X Y W H [--is C | --not C]...
                                       box of the pixels in the region that have (or lack) the
                                       colours; "none" when there are none
  shot.py area SHOT C MIN             box of the rows and columns holding at least MIN pixels of
                                       colour C (a large plain area, not text drawn in C)
  shot.py diff A B [X Y W H]           number of pixels that differ, then their box
  shot.py ink SHOT X Y W H             box of the dark pixels (every channel below 0x60)
  shot.py inkdiff A B X Y W H          number of pixels dark in one shot and not in the other:
                                       the same lines drawn with other anti-aliasing match
  shot.py run SHOT X Y DX DY           length of the run of dark pixels through (X, Y) along
                                       the step (DX, DY), both ways
"""
import mmap
import os
import struct
import sys

DARK = 0x60
# Byte by byte: 1 for a colour channel below DARK, 0 otherwise; the opaque alpha byte maps to 0,
# so in the mapped bytes a dark pixel reads 1 1 1 0 and no other four bytes can.
_DARK_BYTES = bytes(1 if v < DARK else 0 for v in range(256))
_DARK_PIXEL = b"\x01\x01\x01\x00"


class Shot:
    """A screenshot as one 32-bit value per pixel (0xAARRGGBB), so that rows and columns are
    searched and counted by Python's own C loops rather than pixel by pixel."""

    def __init__(self, path):
        if not self.read_xwd(path):
            import subprocess  # only here: importing it costs a third of a check's start-up
            out = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "-format", "%w %h\n",
                                  "-write", "info:-", "bgra:-"], check=True, stdout=subprocess.PIPE).stdout
            size, self.bytes = out.split(b"\n", 1)
            self.width, self.height = (int(v) for v in size.split())
        if len(self.bytes) != self.width * self.height * 4:
            raise SystemExit(f"shot.py: {path} did not read as {self.width} x {self.height} pixels")
        self.pixels = memoryview(self.bytes).cast("I")

    def read_xwd(self, path):
        """Reads an xwd dump of a 24-bit screen straight into place, which spares an ImageMagick
        process and two copies of the screen per check; False for any other file."""
        with open(path, "rb") as f:
            head = f.read(100)
            if len(head) < 100:
                return False
            (size, version, form, _, width, height, _, order, _, _, _, bits, line, _, red, green, blue,
             _, _, colours) = struct.unpack(">20I", head[:80])
            # A ZPixmap of 32-bit pixels, low byte first, blue in the low byte: the bytes of each
            # pixel are B, G, R and a pad byte, as ImageMagick's "bgra:" gives them. A server
            # whose depth 24 packs pixels in three bytes (B, G, R) has lines of at least that.
            if (version, form, order, red, green, blue) != (7, 2, 0, 0xFF0000, 0xFF00, 0xFF) or \
                    (bits, line) != (32, width * 4) and (bits != 24 or line < width * 3):
                return False
            start = size + colours * 12
            if start + line * height > os.fstat(f.fileno()).st_size:
                raise SystemExit(f"shot.py: {path} is cut short")
            # Mapped, not read: the page cache already holds the dump, and most checks look at a
            # few rows of it.
            mapped = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        self.width, self.height = width, height
        if bits == 24:
            # Spread to four bytes a pixel, the pad byte opaque, by slices of the whole screen.
            packed = b"".join(mapped[start + y * line:start + y * line + width * 3] for y in range(height))
            self.bytes = bytearray(width * height * 4)
            for channel in range(3):
                self.bytes[channel::4] = packed[channel::3]
            self.bytes[3::4] = b"\xff" * (width * height)
            return True
        self.bytes = memoryview(mapped)[start:start + line * height]
        # The pad byte is the server's, not an alpha: opaque, as ImageMagick reads the shot. Xvfb's
        # already is, which spares a copy of the screen.
        if mapped[start + 3:start + line * height:4].count(255) != width * height:
            self.bytes = bytearray(self.bytes)
            self.bytes[3::4] = b"\xff" * (width * height)
        return True

    def row(self, y, x0, x1):
        return self.pixels[y * self.width + x0:y * self.width + x1].tolist()

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise SystemExit(f"shot.py: ({x}, {y}) lies outside the {self.width} x {self.height} shot")
        return self.pixels[y * self.width + x] & 0xFFFFFF

    def dark(self, x, y):
        c = self.rgb(x, y)
        return (c >> 16) < DARK and (c >> 8 & 255) < DARK and (c & 255) < DARK

    def clip(self, args):
        x, y, w, h = (int(a) for a in args)
        return max(0, x), max(0, y), min(self.width, x + w), min(self.height, y + h)

    def changed(self, other, args):
        """Number of pixels of the region that differ from other's, then their box. Rows are
        compared whole first: the waits that call this mostly find nothing changed."""
        x0, y0, x1, y1 = self.clip(args)
        count, points = 0, []
        for py in range(y0, y1):
            start, end = (py * self.width + x0) * 4, (py * self.width + x1) * 4
            if self.bytes[start:end] == other.bytes[start:end]:
                continue
            xs = [x0 + i for i, (a, b) in enumerate(zip(self.row(py, x0, x1), other.row(py, x0, x1)))
                  if (a ^ b) & 0xFFFFFF]
            count += len(xs)
            points += [(xs[0], py), (xs[-1], py)]
        return count, box(points)

    def region(self, args):
        x0, y0, x1, y1 = self.clip(args)
        return ((px, py) for py in range(y0, y1) for px in range(x0, x1))

    def dark_box(self, args):
        x0, y0, x1, y1 = self.clip(args)
        points = []
        for py in range(y0, y1):
            mapped = bytes(self.bytes[(py * self.width + x0) * 4:(py * self.width + x1) * 4]).translate(_DARK_BYTES)
            first = mapped.find(_DARK_PIXEL)
            if first >= 0:
                points += [(x0 + first // 4, py), (x0 + mapped.rfind(_DARK_PIXEL) // 4, py)]
        return box(points)

    def dark_row(self, py, x0, x1):
        mapped = bytes(self.bytes[(py * self.width + x0) * 4:(py * self.width + x1) * 4]).translate(_DARK_BYTES)
        return bytes(r & g & b for r, g, b in zip(mapped[0::4], mapped[1::4], mapped[2::4]))

    def ink_changed(self, other, args):
        x0, y0, x1, y1 = self.clip(args)
        count = 0
        for py in range(y0, y1):
            mine, theirs = self.dark_row(py, x0, x1), other.dark_row(py, x0, x1)
            if mine != theirs:
                count += sum(1 for a, b in zip(mine, theirs) if a != b)
        return count

    def colour_box(self, args, keep, drop):
        x0, y0, x1, y1 = self.clip(args)
        points = []
        for py in range(y0, y1):
            xs = [x0 + i for i, v in enumerate(self.row(py, x0, x1))
                  if (not keep or v & 0xFFFFFF in keep) and v & 0xFFFFFF not in drop]
            if xs:
                points += [(xs[0], py), (xs[-1], py)]
        return box(points)

    def area(self, colour, least):
        value = 0xFF000000 | colour
        rows = [y for y in range(self.height) if self.row(y, 0, self.width).count(value) >= least]
        columns = [x for x in range(self.width)
                   if self.pixels[x::self.width].tolist().count(value) >= least]
        return box([(columns[0], rows[0]), (columns[-1], rows[-1])]) if rows and columns else "none"


def box(points):
    points = list(points)
    if not points:
        return "none"
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return f"{min(xs)} {min(ys)} {max(xs) - min(xs) + 1} {max(ys) - min(ys) + 1}"


def main(argv):
    command, path = argv[1], argv[2]
    shot = Shot(path)
    if command == "pixel":
        print(f"{shot.rgb(int(argv[3]), int(argv[4])):06x}")
    elif command == "bbox":
        keep, drop = set(), set()
        rest = argv[7:]
        for flag, colour in zip(rest[::2], rest[1::2]):
            (keep if flag == "--is" else drop).add(int(colour, 16))
        print(shot.colour_box(argv[3:7], keep, drop))
    elif command == "area":
        print(shot.area(int(argv[3], 16), int(argv[4])))
    elif command == "diff":
        other = Shot(argv[3])
        if (other.width, other.height) != (shot.width, shot.height):
            raise SystemExit("shot.py: the shots differ in size")
        area = argv[4:8] if len(argv) >= 8 else (0, 0, shot.width, shot.height)
        print(*shot.changed(other, area))
    elif command == "inkdiff":
        other = Shot(argv[3])
        if (other.width, other.height) != (shot.width, shot.height):
            raise SystemExit("shot.py: the shots differ in size")
        print(shot.ink_changed(other, argv[4:8]))
    elif command == "ink":
        print(shot.dark_box(argv[3:7]))
    elif command == "run":
        x, y, dx, dy = (int(a) for a in argv[3:7])
        if not shot.dark(x, y):
            print(0)
            return
        length = 1
        for sign in (1, -1):
            px, py = x + sign * dx, y + sign * dy
            while 0 <= px < shot.width and 0 <= py < shot.height and shot.dark(px, py):
                length += 1
                px, py = px + sign * dx, py + sign * dy
        print(length)
    else:
        raise SystemExit(f"shot.py: unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
