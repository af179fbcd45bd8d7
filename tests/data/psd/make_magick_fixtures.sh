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
