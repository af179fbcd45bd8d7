#pragma once
// Readers of the merged (composite) image that ends every PSD file, where a flat picture is
// enough: into 32-bit colour (the automatic picture loader), into 8-bit ink or 1-bit ink (the
// brush panel's pattern files), and the picture size with its embedded thumbnail for the
// open-picture preview. 8-bit bitmap, grey, indexed and RGB files, raw or PackBits; every plane
// is checked against the bytes left before anything is allocated.
#include <filesystem>

namespace kiln {

class CImage1;
class CImage8;
class CImage32;

// Opaque white, then per channel: RGB channels 0..3 set red, green, blue and alpha; grey sets
// the grey (and alpha from a second channel); indexed takes the palette colour; a one-channel
// bitmap is black where its bit is set. When the layer count is stored negative (the merged
// image carries transparency) the colours are taken off the white they were matted on; a file
// without layers keeps them as stored. False for other colour modes (CMYK and the rest), 16 or
// 32 bits per channel, ZIP-compressed data, version 2 files, and for planes that are cut short
// or do not decode.
bool OpenPSD(const std::filesystem::path& path, CImage32* img);
// The first four planes of an 8-bit CMYK file as it stores them (255 is no ink) into the red,
// green, blue and alpha bytes for C, M, Y and K; the caller converts them. False for any other
// file and for a CMYK file of fewer than four channels.
bool OpenPSDCMYKPlanes(const std::filesystem::path& path, CImage32* img);
// A one-channel grey file as ink density (255 - grey) into img8, a one-channel bitmap as ink
// bits into img1; false for any other file or when the image of its kind is not given.
bool OpenPSD(const std::filesystem::path& path, CImage8* img8, CImage1* img1);

// Decodes a JPEG thumbnail held in memory into image.
using TPSDJpegDecoder = bool (*)(CImage32* image, void* data, int length);
// The program's decoder: LoadJpegStream.
bool OpenJpegCallback(CImage32* image, void* data, int length);

// *width and *height are the picture's size. True when the thumbnail resource (1036) was read:
// raw RGB, or JPEG through the decoder when one is given. Otherwise the image becomes the 128 x 128
// checkerboard of the preview, FillChecker with a period of 16 pixels in 0xFFF0F0F0 and
// 0xFFD0D0D0, and the answer is false.
bool OpenPSDThumb(const std::filesystem::path& path, CImage32* img, int* width, int* height,
                  TPSDJpegDecoder decoder);

} // namespace kiln
