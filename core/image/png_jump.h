#pragma once
// libpng's error and warning handlers for the reader and the writer: an error jumps back to the
// caller's setjmp, so no failure of libpng ever ends the program; warnings are not shown.
#include <png.h>

namespace kiln {

[[noreturn]] inline void PngJumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
inline void PngIgnoreWarning(png_structp, png_const_charp) {}

} // namespace kiln
