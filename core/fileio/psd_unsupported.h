#pragma once
// What makes a sound Photoshop file one the readers do not take, so that the artist learns what
// is not supported instead of being told the file is damaged.
#include <cstdint>
#include <string>

namespace kiln {

struct TPSDHeader;

enum class TPSDUnsupported : uint8_t {
    None, // read, or damaged
    Depth16,
    Depth32,
    LargeDocument, // version 2, ".psb"
    Multichannel,
    Duotone,
    Lab,
    ZipChannel, // a channel or the merged image compressed with ZIP, with or without prediction
    // An indexed-colour file whose colour mode data holds no whole colour table: damaged, but
    // named, since its pixels are only indices without it.
    NoPalette,
};

// What in a header whose signature was found the readers do not take; None for a header they
// take and for one that is damaged.
TPSDUnsupported PSDHeaderUnsupported(const TPSDHeader& h);
// A channel's compression field: 2 and 3 are ZIP, 0 and 1 read, others damage.
TPSDUnsupported PSDCompressionUnsupported(uint16_t compression);

// The sentence that names it, in the program's language; empty for None.
std::wstring PSDUnsupportedText(TPSDUnsupported what);

} // namespace kiln
