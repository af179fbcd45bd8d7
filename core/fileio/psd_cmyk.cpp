/*
 * Converts CMYK pixels in place, through a Little CMS transform when Create made one and by the
 * plain formula otherwise. Convert works without Create or after a failed one, so a caller may
 * ignore its result. The ink and RGB buffers are members reused between calls, so one converter
 * must not run Convert on two threads at once.
 */
#include "core/fileio/psd_cmyk.h"

namespace kiln {

// Stored values count light, not ink: c = 128 with k = 255 gives red 128, with k = 128 it gives
// 16384 / 255 = 64, and k = 0 gives black whatever the inks.
TBpp32 CMYK2RGB(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t alpha) {
    // In whole numbers, so that exact products such as 128 x 255 / 255 do not round down.
    const auto channel = [k](uint8_t s) { return uint8_t(s * k / 255); };
    // The fields run blue, green, red, alpha, hence yellow first.
    return TBpp32{channel(y), channel(m), channel(c), alpha};
}

CPSDCmykConverter::~CPSDCmykConverter() {
    if (m_transform) cmsDeleteTransform(m_transform);
}

bool CPSDCmykConverter::Create(const std::vector<uint8_t>& embedded, const std::vector<uint8_t>& target) {
    // The old transform goes first, so a failed Create falls back to the formula and not to the
    // previous file's profile.
    if (m_transform) cmsDeleteTransform(m_transform);
    m_transform = nullptr;
    cmsHPROFILE from = cmsOpenProfileFromMem(embedded.data(), cmsUInt32Number(embedded.size()));
    cmsHPROFILE to = target.empty() ? cmsCreate_sRGBProfile()
                                    : cmsOpenProfileFromMem(target.data(), cmsUInt32Number(target.size()));
    // The pixel formats are fixed to four ink and three colour channels, so profiles of any other
    // colour space are turned down.
    if (from && to && cmsGetColorSpace(from) == cmsSigCmykData && cmsGetColorSpace(to) == cmsSigRgbData)
        m_transform = cmsCreateTransform(from, TYPE_CMYK_8, to, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    // A finished transform no longer needs its profiles, so both are closed on success and failure
    // alike.
    if (from) cmsCloseProfile(from);
    if (to) cmsCloseProfile(to);
    return m_transform != nullptr;
}

void CPSDCmykConverter::Convert(TBpp32* pixels, const uint8_t* alpha, int count) {
    if (count <= 0) return;
    if (!m_transform) {
        for (int i = 0; i < count; ++i) {
            const TBpp32 p = pixels[i];
            pixels[i] = CMYK2RGB(p.r, p.g, p.b, p.a, alpha ? alpha[i] : 255);
        }
        return;
    }
    m_inks.resize(size_t(count) * 4);
    m_rgb.resize(size_t(count) * 3);
    for (int i = 0; i < count; ++i) {
        const TBpp32 p = pixels[i];
        uint8_t* ink = &m_inks[4 * size_t(i)];
        // Little CMS counts ink in this format, 0 being none, so the stored 255 becomes 0.
        ink[0] = uint8_t(255 - p.r);
        ink[1] = uint8_t(255 - p.g);
        ink[2] = uint8_t(255 - p.b);
        ink[3] = uint8_t(255 - p.a);
    }
    cmsDoTransform(m_transform, m_inks.data(), m_rgb.data(), cmsUInt32Number(count));
    for (int i = 0; i < count; ++i) {
        const uint8_t* rgb = &m_rgb[3 * size_t(i)];
        pixels[i] = TBpp32{rgb[2], rgb[1], rgb[0], alpha ? alpha[i] : uint8_t(255)};
    }
}

} // namespace kiln
