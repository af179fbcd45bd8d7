/*
 * Converts page pixels between colour profiles with Little CMS, for display, for CMYK output and
 * for a soft proof of that output on the display. Three profile slots feed three transforms, which
 * are built on first use and kept. A transform holds the profiles, intent and flags it was made
 * with, so RefreshTransform has to run after any of these change. Pairs that fail are marked bad
 * and skipped until the marks are reset. Image conversions work in place, row by row, through
 * packed buffers.
 */
#include "core/engine/manga_engine_cms.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kiln {

namespace {

// Opens a profile from memory; null for no bytes or bytes Little CMS refuses.
cmsHPROFILE OpenFromMemory(const void* bytes, uint64_t size) {
    // Little CMS takes a 32-bit size; a larger one is refused here because the cast would cut it.
    if (!bytes || size == 0 || size > UINT32_MAX) return nullptr;
    return cmsOpenProfileFromMem(bytes, cmsUInt32Number(size));
}

// Row buffers of a conversion; empty when they could not be allocated.
struct TRowBuffers {
    // RGB takes three bytes a pixel and 16-bit CMYK eight, four channels of two bytes. A row of
    // 100 pixels needs 300, 300 and, for a proof, 800 bytes.
    std::vector<uint8_t> rgb, display, cmyk;
    bool Allocate(int width, bool proof) {
        try {
            rgb.resize(size_t(width) * 3);
            display.resize(size_t(width) * 3);
            if (proof) cmyk.resize(size_t(width) * 8);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
};

// Pixels are stored B, G, R, A; the transforms take R, G, B.
void PackRGB(const TBpp32* px, int n, uint8_t* out) {
    for (int i = 0; i < n; ++i, out += 3) out[0] = px[i].r, out[1] = px[i].g, out[2] = px[i].b;
}

// Alpha is not written, so a pixel keeps the one it had.
void UnpackRGB(const uint8_t* in, int n, TBpp32* px) {
    for (int i = 0; i < n; ++i, in += 3) px[i].r = in[0], px[i].g = in[1], px[i].b = in[2];
}

} // namespace

CMangaEngineCMS::~CMangaEngineCMS() {
    FreeTransform();
    for (int slot = 0; slot < 3; ++slot) ClearProfile(slot);
}

void CMangaEngineCMS::Copy(const CMangaEngineCMS* src) {
    if (!src || src == this) return;
    // Each profile is opened again from its bytes instead of sharing the handle, because every
    // object closes its own handles.
    for (const int slot : {kSlotDisp, kSlotRGB, kSlotCMYK})
        if (src->profile[slot]) OpenProfile(slot, src->data[slot].data(), src->data[slot].size());
    enabled = src->enabled;
    softProof = src->softProof;
    intent = src->intent;
    blackPoint = src->blackPoint;
    // Last, because the transforms are built from the intent and black point copied above.
    RefreshTransform();
}

// Replaces the profile in a slot. The old one is closed first, so a failure leaves the slot empty,
// and bytes must not point into this slot's own data, which is freed before they are read.
// Transforms already built keep using the old profile until RefreshTransform.
bool CMangaEngineCMS::OpenProfile(int slot, const void* bytes, uint64_t size) {
    if (slot < 0 || slot > 2) return false;
    InitBadTransform();
    ClearProfile(slot);
    cmsHPROFILE opened = OpenFromMemory(bytes, size);
    if (!opened) return false;
    try {
        const auto* p = static_cast<const uint8_t*>(bytes);
        data[slot].assign(p, p + size);
        name[slot] = GetProfileName(opened);
    } catch (const std::bad_alloc&) {
        // The handle is not stored yet, so it is closed here; bytes and name are emptied to match
        // the null profile.
        cmsCloseProfile(opened);
        data[slot].clear();
        name[slot].clear();
        return false;
    }
    profile[slot] = opened;
    return true;
}

void CMangaEngineCMS::ClearProfile(int slot) {
    if (slot < 0 || slot > 2) return;
    if (profile[slot]) cmsCloseProfile(profile[slot]);
    profile[slot] = nullptr;
    // The swap releases the memory, which clear() would keep reserved.
    std::vector<uint8_t>().swap(data[slot]);
    name[slot].clear();
}

// Accepts RGB and CMYK profiles only and stores nothing in the object. isCMYK is written only on
// success, while profileName is also filled for a readable profile of another colour space.
bool CMangaEngineCMS::CheckICCProfile(const void* bytes, uint64_t size, int& isCMYK,
                                      std::string& profileName) {
    cmsHPROFILE opened = OpenFromMemory(bytes, size);
    if (!opened) return false;
    profileName = GetProfileName(opened);
    const cmsColorSpaceSignature space = cmsGetColorSpace(opened);
    cmsCloseProfile(opened);
    if (space == cmsSigRgbData) {
        isCMYK = 0;
        return true;
    }
    if (space == cmsSigCmykData) {
        isCMYK = 1;
        return true;
    }
    return false;
}

std::string CMangaEngineCMS::GetProfileName(cmsHPROFILE opened) {
    if (!opened) return {};
    // Zero-filled, so a query that fails gives an empty name.
    char text[256] = {};
    // The language and country codes are read as three bytes each: cmsNoLanguage and
    // cmsNoCountry, not an empty literal, which would be read past its end.
    cmsGetProfileInfoASCII(opened, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, text, sizeof(text));
    return text;
}

// These setting values are numbered differently from the Little CMS constants, where 1 is relative
// colorimetric and 2 saturation, so they cannot be passed on directly. 0 and unknown values mean
// perceptual.
int CMangaEngineCMS::IntentLCMS() const {
    switch (intent) {
    case 1:
        return INTENT_SATURATION;
    case 2:
        return INTENT_RELATIVE_COLORIMETRIC;
    case 3:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    default:
        return INTENT_PERCEPTUAL;
    }
}

uint32_t CMangaEngineCMS::TransformFlagLCMS() const {
    return blackPoint ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
}

void CMangaEngineCMS::FreeTransform() {
    for (auto& t : transform) {
        if (t) cmsDeleteTransform(t);
        // CreateTransform skips entries that are not null, so a deleted one must be reset before
        // it can be rebuilt.
        t = nullptr;
    }
}

// Old transforms and bad marks go first, since either would make CreateTransform return without
// building.
void CMangaEngineCMS::RefreshTransform() {
    FreeTransform();
    InitBadTransform();
    CreateTransformAll();
}

// Gives the profile slots and pixel formats of a transform; the row buffers and strides have to
// agree with them. The default case is the proof, which reads exactly the 16-bit CMYK that the
// CMYK transform writes.
CMangaEngineCMS::TTransformSides CMangaEngineCMS::Sides(int index) {
    switch (index) {
    case kTransformDisp:
        return {kSlotRGB, TYPE_RGB_8, kSlotDisp, TYPE_RGB_8};
    case kTransformCMYK:
        return {kSlotRGB, TYPE_RGB_8, kSlotCMYK, TYPE_CMYK_16};
    default:
        return {kSlotCMYK, TYPE_CMYK_16, kSlotDisp, TYPE_RGB_8};
    }
}

void CMangaEngineCMS::CreateTransform(int index) {
    if (index < 0 || index > 2 || transform[index] || bad[index]) return;
    const TTransformSides s = Sides(index);
    // A missing profile is not marked bad here, so the transform can still be built once the slot
    // is filled.
    if (!profile[s.from] || !profile[s.to]) return;
    transform[index] = cmsCreateTransform(profile[s.from], s.fromFormat, profile[s.to], s.toFormat,
                                          IntentLCMS(), TransformFlagLCMS());
    // Profiles that cannot be joined are not tried again until a profile or setting changes.
    if (!transform[index]) bad[index] = true;
}

void CMangaEngineCMS::CreateTransformAll() {
    for (int index = 0; index < 3; ++index) CreateTransform(index);
}

// Builds the transform if needed, so asking can change the object.
bool CMangaEngineCMS::CanTransform(int index) {
    if (index < 0 || index > 2) return false;
    CreateTransform(index);
    return transform[index] != nullptr;
}

// Both halves are needed, as a proof goes to CMYK and back to the display.
bool CMangaEngineCMS::CanTransformCMYK() {
    CreateTransform(kTransformCMYK);
    CreateTransform(kTransformProof);
    return transform[kTransformCMYK] && transform[kTransformProof];
}

bool CMangaEngineCMS::Transform(int index, const void* in, void* out, uint64_t count) {
    if (index < 0 || index > 2 || bad[index]) return false;
    CreateTransform(index);
    if (!transform[index]) {
        bad[index] = true;
        return false;
    }
    const TTransformSides s = Sides(index);
    // Bytes per pixel, used to advance between blocks: 1 * 3 = 3 for 8-bit RGB, 2 * 4 = 8 for
    // 16-bit CMYK.
    const uint64_t inSize = T_BYTES(s.fromFormat) ? T_BYTES(s.fromFormat) * T_CHANNELS(s.fromFormat) : 1;
    const uint64_t outSize = T_BYTES(s.toFormat) ? T_BYTES(s.toFormat) * T_CHANNELS(s.toFormat) : 1;
    // Little CMS counts pixels in 32 bits.
    const auto* src = static_cast<const uint8_t*>(in);
    auto* dst = static_cast<uint8_t*>(out);
    while (count > 0) {
        // Blocks of at most 2^30 pixels: a count of 2^30 + 5 takes two calls, the second for 5
        // pixels.
        const uint32_t n = uint32_t(std::min<uint64_t>(count, 1u << 30));
        cmsDoTransform(transform[index], src, dst, n);
        src += n * inSize;
        dst += n * outSize;
        count -= n;
    }
    return true;
}

// Unlike Transform it does not check the index, so callers must pass one of the three constants.
bool CMangaEngineCMS::TransformRow(int index, const void* in, void* out, int count) {
    CreateTransform(index);
    if (!transform[index]) {
        bad[index] = true;
        return false;
    }
    cmsDoTransform(transform[index], in, out, cmsUInt32Number(count));
    return true;
}

void CMangaEngineCMS::TransformAuto(CImage32* image) {
    TransformAuto(image, NRECT(0, 0, image->width, image->height));
}

void CMangaEngineCMS::TransformAuto(CImage32* image, const NRECT& rect) {
    if (!enabled || !CanTransformDisp()) return;
    // When the CMYK pair cannot be built, the image still gets the plain display conversion.
    if (softProof && CanTransformCMYK())
        TransformSoftProof(image, rect);
    else
        TransformDisp(image, rect);
}

void CMangaEngineCMS::TransformDisp(CImage32* image, const NRECT& rect) {
    NRECT r;
    // Clipped to the image, so a rectangle reaching outside it is fine and one wholly outside
    // changes nothing.
    r.GetAnd(rect, NRECT(0, 0, image->width, image->height));
    TRowBuffers rows;
    if (r.width <= 0 || r.height <= 0 || !rows.Allocate(r.width, false)) return;
    for (int y = r.y; y < r.y + r.height; ++y) {
        TBpp32* px = image->PixelAddressNC(r.x, y);
        PackRGB(px, r.width, rows.rgb.data());
        if (!TransformRow(kTransformDisp, rows.rgb.data(), rows.display.data(), r.width)) return;
        UnpackRGB(rows.display.data(), r.width, px);
    }
}

void CMangaEngineCMS::TransformSoftProof(CImage32* image, const NRECT& rect) {
    if (!CanTransformCMYK()) return;
    NRECT r;
    r.GetAnd(rect, NRECT(0, 0, image->width, image->height));
    TRowBuffers rows;
    if (r.width <= 0 || r.height <= 0 || !rows.Allocate(r.width, true)) return;
    for (int y = r.y; y < r.y + r.height; ++y) {
        TBpp32* px = image->PixelAddressNC(r.x, y);
        PackRGB(px, r.width, rows.rgb.data());
        // The proof step runs only after the first step has filled the CMYK row.
        if (!TransformRow(kTransformCMYK, rows.rgb.data(), rows.cmyk.data(), r.width) ||
            !TransformRow(kTransformProof, rows.cmyk.data(), rows.display.data(), r.width))
            return;
        UnpackRGB(rows.display.data(), r.width, px);
    }
}

// Works only with soft proofing on and a usable display transform. in holds three bytes a pixel
// and out needs room for eight: 1000 pixels read 3000 bytes and write 8000.
bool CMangaEngineCMS::RGB8_To_CMYK16(const void* in, void* out, int count) {
    if (count <= 0 || !CanTransformDisp() || !softProof || bad[kTransformCMYK]) return false;
    return Transform(kTransformCMYK, in, out, uint64_t(count));
}

} // namespace kiln
