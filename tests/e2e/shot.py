#!/usr/bin/env python3
"""Pixel checks on the scenarios' screenshots, read through ImageMagick (no Python imaging
library needed). Colours are printed and taken as six hex digits, rectangles as "x y w h".

  shot.py pixel SHOT X Y               colour of one pixel
  shot.py bbox SHOT X Y W H [--is C | --not C]...
                                       box of the pixels in the region that have (or lack) the
                                       colours; "none" when there are none
  shot.py area SHOT C MIN             box of the rows and columns holding at least MIN pixels of
                                       colour C (a large plain area, not text drawn in C)
  shot.py diff A B [X Y W H]           number of pixels that differ, then their box
  shot.py ink SHOT X Y W H             box of the dark pixels (every channel below 0x60)
  shot.py run SHOT X Y DX DY           length of the run of dark pixels through (X, Y) along
                                       the step (DX, DY), both ways
"""
import subprocess
import sys

DARK = 0x60


class Shot:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              stdout=subprocess.PIPE).stdout
        # P6, width, height, maxval, each followed by one whitespace byte.
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise SystemExit(f"shot.py: ({x}, {y}) lies outside the {self.width} x {self.height} shot")
        i = (y * self.width + x) * 3
        return self.pixels[i] << 16 | self.pixels[i + 1] << 8 | self.pixels[i + 2]

    def dark(self, x, y):
        c = self.rgb(x, y)
        return (c >> 16) < DARK and (c >> 8 & 255) < DARK and (c & 255) < DARK

    def changed(self, other, args):
        """Number of pixels of the region that differ from other's, then their box. Rows are
        compared whole first: the waits that call this mostly find nothing changed."""
        x, y, w, h = (int(a) for a in args)
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        points = []
        for py in range(y0, y1):
            start = (py * self.width + x0) * 3
            end = (py * self.width + x1) * 3
            if self.pixels[start:end] == other.pixels[start:end]:
                continue
            points.extend((px, py) for px in range(x0, x1) if self.rgb(px, py) != other.rgb(px, py))
        return len(points), box(points)

    def region(self, args):
        x, y, w, h = (int(a) for a in args)
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        return ((px, py) for py in range(y0, y1) for px in range(x0, x1))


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
        print(box(p for p in shot.region(argv[3:7])
                  if (not keep or shot.rgb(*p) in keep) and shot.rgb(*p) not in drop))
    elif command == "area":
        colour, least = int(argv[3], 16), int(argv[4])
        rows = [y for y in range(shot.height)
                if sum(shot.rgb(x, y) == colour for x in range(shot.width)) >= least]
        columns = [x for x in range(shot.width)
                   if sum(shot.rgb(x, y) == colour for y in range(shot.height)) >= least]
        print(box([(columns[0], rows[0]), (columns[-1], rows[-1])]) if rows and columns else "none")
    elif command == "diff":
        other = Shot(argv[3])
        if (other.width, other.height) != (shot.width, shot.height):
            raise SystemExit("shot.py: the shots differ in size")
        area = argv[4:8] if len(argv) >= 8 else (0, 0, shot.width, shot.height)
        print(*shot.changed(other, area))
    elif command == "ink":
        print(box(p for p in shot.region(argv[3:7]) if shot.dark(*p)))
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
