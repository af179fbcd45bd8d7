#!/bin/sh
# The ImageMagick-written fixtures of the PSD reader tests (ImageMagick 6.9.11 made the files kept here).
set -e
cd "$(dirname "$0")"
layers() {
    convert -size 5x4 'xc:rgba(0,255,0,0.5)' \
        \( -size 5x4 xc:none -fill 'rgba(255,0,0,0.5)' -draw 'rectangle 1,1 3,2' -set label 'half red' \) \
        \( -size 2x2 xc:blue -set label top -repage +3+2 \) -depth 8 "$@"
}
layers im_layers.psd
layers -compress Zip im_zip.psd
convert -size 3x2 'xc:rgb(255,0,0)' -colorspace CMYK -depth 8 im_cmyk.psd
# Indexed colour: four colours in one shared table (+map), a full layer "base" and a 3 x 2 "top" at
# (2, 1); the first image is the merged one. im_indexed.png is the base as ImageMagick renders it
# (the PSD keeps PackBits: a PNG's ZIP compression would pass to its layers).
convert -size 6x4 'xc:#3070c0' -fill '#e04010' -draw 'rectangle 1,1 3,2' -fill '#20a040' -draw 'point 5,3' \
    -depth 8 im_indexed.png
convert im_indexed.png \( +clone -set label base \) \( -size 3x2 'xc:#f0d020' -set label top -repage +2+1 \) \
    -alpha off +map -compress RLE -depth 8 im_indexed.psd
