// Profiles a page takes into use (embedded in a picture, chosen as a file, or the display's) with
// the transforms built from them and run over pixels, as the canvas and an export would. Input:
// the RGB profile's length as a little-endian 16-bit word and its bytes, the same for the CMYK
// profile, then the display profile's bytes.
#include "core/engine/manga_engine_cms.h"
#include "core/image/image32.h"

#include <cstring>
#include <string_view>

using namespace kiln;

namespace {

// The next part of the input, after its 16-bit length; empty when the input ends first.
std::string_view Part(std::string_view& input) {
    if (input.size() < 2) return input = {};
    const size_t length = size_t(uint8_t(input[0])) | size_t(uint8_t(input[1])) << 8;
    input.remove_prefix(2);
    const std::string_view part = input.substr(0, length);
    input.remove_prefix(part.size());
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view rgb = Part(input);
    const std::string_view cmyk = Part(input);
    CMangaEngineCMS cms;
    cms.OpenProfileRGB(rgb.data(), rgb.size());
    cms.OpenProfileCMYK(cmyk.data(), cmyk.size());
    cms.OpenProfileDisp(input.data(), input.size());
    for (const bool proof : {false, true}) {
        cms.SetEnabled(true);
        cms.SetCMYKSoftProof(proof);
        cms.SetIntent(proof ? 3 : 0);
        cms.SetBlackPoint(proof);
        cms.RefreshTransform();
        CImage32 image(4, 2);
        for (int x = 0; x < 4; ++x) image.PixelSet(x, 0, TBpp32{uint8_t(x * 80), 128, 255, 255});
        cms.TransformAuto(&image);
        const uint8_t in[6] = {0, 0, 0, 255, 128, 64};
        uint16_t out[8];
        cms.RGB8_To_CMYK16(in, out, 2);
    }
    return 0;
}
