#!/usr/bin/python3
"""Prints what psd-tools reads from a PSD file, one fact a line, for the PSD tests:
  header CHANNELS HEIGHT WIDTH DEPTH MODE
  resources ID ID ...
  record NAME|KEY|OPACITY|CLIPPING|FLAGS|TOP,LEFT,BOTTOM,RIGHT|SECTION  (file order, bottom first)
  tree DEPTH NAME KIND VISIBLE   (the layer tree as psd-tools nests it, top first)
  resolution H V                 (pixels per inch)
  guides LOCATION:DIRECTION ...
"""
import sys

from psd_tools import PSDImage
from psd_tools.constants import Tag


def Flags(f):
    return (f.transparency_protected * 1 | (not f.visible) * 2 | f.obsolete * 4 | f.photoshop_v5_later * 8 |
            f.pixel_data_irrelevant * 16)


def main(path):
    psd = PSDImage.open(path)
    h = psd._record.header
    print("header %d %d %d %d %d" % (h.channels, h.height, h.width, h.depth, int(h.color_mode)))
    resources = psd._record.image_resources
    print("resources " + " ".join(str(int(k)) for k in resources.keys()))
    for key, block in resources.items():
        if int(key) == 1005:
            d = block.data
            print("resolution %g %g" % (d.horizontal / 65536, d.vertical / 65536))
        if int(key) == 1032:
            print("guides " + " ".join("%d:%d" % (g[0], int(g[1])) for g in block.data.data))
    info = psd._record.layer_and_mask_information.layer_info
    records = info.layer_records if info and info.layer_records else []
    for r in records:
        section = ""
        if Tag.SECTION_DIVIDER_SETTING in r.tagged_blocks:
            section = str(int(r.tagged_blocks.get_data(Tag.SECTION_DIVIDER_SETTING).kind))
        print("record %s|%s|%d|%d|%d|%d,%d,%d,%d|%s" % (
            r.name.encode("macroman").decode("utf-8", "replace"), r.blend_mode.value.decode(), r.opacity, int(r.clipping), Flags(r.flags),
            r.top, r.left, r.bottom, r.right, section))

    def walk(layers, depth):
        for layer in reversed(list(layers)):
            print("tree %d %s %s %d" % (depth, layer.name, layer.kind, int(layer.visible)))
            if layer.is_group():
                walk(layer, depth + 1)

    walk(psd, 0)


if __name__ == "__main__":
    main(sys.argv[1])
