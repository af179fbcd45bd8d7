// Feeds arbitrary bytes to what a paste reads from the clipboard, which any program may have
// filled: the packed DIB copied into the image of the depth it declares (1 and 8 bits at their
// own, every other form as 32 bits), and the program's own record that may sit beside it, with the
// vector objects it names on a live page (a vector layer of three objects over a raster one).
#include "core/base/clipboard_record.h"
#include "core/base/vector_clip_record.h"
#include "core/engine/vector_clip_objects.h"
#include "core/image/dib.h"
#include "core/image/image1.h"
#include "core/image/image32.h"
#include "core/image/image8.h"
#include "fuzz/vector_page.h"

#include <vector>

using namespace kiln;

namespace {

template <class Image> void Take(const CDIB& dib) {
    Image image;
    if (image.Resize(dib.width, dib.height)) dib.Blt(&image);
}

// The objects a record names are distinct objects of its layer, one per index.
void Name(const TVectorClipRecord& record) {
    static fuzz::VectorPage* const live = [] {
        auto* made = new fuzz::VectorPage;
        for (int i = 0; made->layer && i < 3; ++i) made->page.AddVector(made->layer, i);
        return made;
    }();
    CMangaLayer* layer = nullptr;
    std::vector<CMangaVector*> objects;
    if (!VectorClipObjects(live->page, record, &layer, &objects)) return;
    if (layer != live->layer || objects.size() != record.indexes.size()) __builtin_trap();
    for (size_t i = 1; i < objects.size(); ++i)
        if (objects[i] == objects[i - 1]) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    if (DecodeClipboardRecord(data, size, &header, &payload) && payload.size() != size_t(header.payloadSize))
        __builtin_trap();
    TVectorClipRecord vectors;
    if (DecodeVectorClipRecord(header, payload.data(), payload.size(), &vectors)) {
        if (payload.size() != 16 + 4 * vectors.indexes.size()) __builtin_trap();
        Name(vectors);
    }
    const CDIB dib(data, size);
    if (!dib.IsValid()) return 0;
    switch (dib.bitCount) {
    case 1:
        Take<CImage1>(dib);
        break;
    case 8:
        Take<CImage8>(dib);
        break;
    default:
        Take<CImage32>(dib);
        break;
    }
    return 0;
}
