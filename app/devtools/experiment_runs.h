#pragma once
// The benchmark window's experiments: each draws a picture with the engine's routines for the
// window to open as a new document, so the result is looked at on the canvas. Qt-free; the
// window opens what they make.
#include "core/base/progress.h"
#include "core/image/image32.h"
#include "core/image/image_tile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kiln {

class CMangaEngine;

// Every row the same hue ramp over 1024 columns: column 0 opaque red, 512 opaque cyan.
void DrawRainbow(CImage32& image);

// The 2048 x 2048 red source with a 512 x 512 red-green ramp square at (1024, 1024) and a
// 256 x 256 transparent hole at (256, 256), copied onto a blue destination, tiled or plain,
// through the main or a worker's row buffer, as case step (0..7) asks; the case's destination
// holds it and the answer tells which (true: the tiled one). None for step 8 or more.
std::optional<bool> DrawBltRect(int step, CImageTile32& tiled, CImage32& plain, int side = 2048);

// Gradient maps over a whole tiled image: a repeating black and white linear band (32-bit),
// a repeating three-colour circular one (64-bit). False when no map could be had.
bool DrawGradMap32(CImageTile32& image, int width = 2000, int height = 1500);
bool DrawGradMap64(CImageTile64& image, int width = 2000, int height = 1500);

// A 500 x 500 white picture with an anti-aliased black disc of radius 20 about (100, 100),
// drawn from the disc's edge points row by row.
void DrawCircleEdge(CImage32& image);

// One anti-aliased sayagata repeat tile of size 64 in the two colours.
void DrawWagara(CImage32& image, TBpp32 foreground, TBpp32 background);

// The page composited on a transparent background and filtered into result, within its current
// selection: kind 0 a lens blur of radius 30 and brightness 2 (cancelled, its rows so far),
// kind 1 the median filter of size 12, any other kind nothing (result stays empty, of the
// page's size). False when there is nothing to show: a median filter that failed.
bool DrawFilterExperiment(CMangaEngine& page, int kind, CImageTile32& result, TProgressCallback progress);

// Three integer division shortcuts, x / 255 and x / 65535 by shifts: on draws of a 15-bit
// generator, on products of two draws (which fit in 31 bits) and on every value below the
// range. One line per shortcut at its first failure ("Div failed (1): " and the value), none
// when all hold.
std::vector<std::string> CheckDivideShortcuts(uint32_t seed, int draws = 10000000, int range = 100000000);

} // namespace kiln
