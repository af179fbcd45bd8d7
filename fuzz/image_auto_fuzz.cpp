// Pictures chosen by name (an image import, a pattern, a brush tip, the open dialog's preview):
// the same bytes under each extension the automatic loader takes, through the loader and the
// reason it gives for a failure. A picture it accepts is whole.
#include "core/fileio/image_auto.h"
#include "core/image/image32.h"
#include "fuzz/memory_file.h"

using namespace kiln;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::MemoryFile input;
    const std::filesystem::path held = input.Hold(data, size);
    for (const wchar_t* extension : {L".bmp", L".jpg", L".png", L".psd", L".tif"}) {
        CImage32 picture;
        int dpi = 0;
        if (LoadImageAuto(&picture, held, extension, &dpi)) {
            if (picture.width < 1 || picture.height < 1 ||
                !picture.PixelAddress(picture.width - 1, picture.height - 1))
                __builtin_trap();
        } else if (PictureFailure(held, extension) != TPictureFailure::Damaged) {
            __builtin_trap();
        }
    }
    return 0;
}
