#pragma once
// Where an effect-line dialog draws its lines. The preview draws them straight into the canvas
// view's work image of the active layer at the work image's scale, skipping the lines that
// cannot reach the window. OK draws them at full scale into an 8-bit coverage image of the page
// and paints that in the foreground colour into the active layer through the mask fills, which
// push the one undo record. Both seed the thread's generator with the dialog's seed first, so
// the preview shows the lines OK draws.
#include "core/base/nrect.h"
#include "core/base/progress.h"
#include "core/image/image_tile.h"
#include "core/image/pixel_types.h"

#include <cstdint>
#include <string>

namespace kiln {

class CFilterTarget;
class CFilterLineBase;
class CMangaControl;
class CMangaEngine;

// What the preview or OK hands a dialog's generator besides the dialog's own controls.
struct TEffectLineJob {
    // The page; a selection mask replaces it by the mask's bounds in the generator.
    NRECT ref;
    double scale = 1.0;
    NRECT clip;
    CImageTile8* mask = nullptr;
    int ofsX = 0;
    int ofsY = 0;
    bool lineMode = false;
    bool oversample = false;
    // Anti-aliased whatever the dialog's box says (a coverage that is to be screened).
    bool forceAA = false;
    TProgressCallback callback = nullptr;
    // Set when a report asked to stop: the lines after it were not drawn. Null when none may stop.
    bool* stopped = nullptr;
    // One destination is set.
    CImageTile32* dst32 = nullptr;
    CImageTile8* dst8 = nullptr;
    CImageTile1* dst1 = nullptr;
    TBpp32 color32{};
    TBpp8 color8{};
    TBpp1 color1{};

    // Copies the job into a generator already filled from the controls.
    void Setup(CFilterLineBase& line) const;
    // render(destination, reference rectangle, colour) for the destination that is set; the
    // rectangle is a copy the generator may overwrite.
    template <class Render> void Into(Render render) const {
        NRECT r = ref;
        if (dst32)
            render(dst32, &r, color32);
        else if (dst8)
            render(dst8, &r, color8);
        else if (dst1)
            render(dst1, &r, color1);
    }
};

// A dialog's generator as the preview and OK run it.
class CEffectLineSource {
public:
    virtual ~CEffectLineSource() = default;
    virtual uint32_t Seed() const = 0;
    // Fills the dialog's generator from its controls and the job, and renders it.
    virtual void Draw(const TEffectLineJob& job) = 0;
};

// The active selection's mask when it has content, else null.
CImageTile8* EffectLineMask(CMangaEngine& page);
// Where the lines gather: the page's centre, or the centre of the selection's exact bounds.
void EffectLineCentre(CMangaEngine& page, double* cx, double* cy);

// The preview on the document's work image, in the drawing
// colour of control; the full form shows the wait cursor.
void EffectLinePreview(const CFilterTarget& target, const CMangaControl& control, CEffectLineSource& source,
                       bool fast, bool lineMode);
// OK: the lines painted in the foreground colour of control into the active layer as one undo step under
// label, inside the selection, lines beyond its bounds skipped. With screened, a 1-bit layer gets the
// coverage screened into dots of 70 lines per inch at the page's resolution. A layer without pixels gets no
// record, but page and layer are still marked edited. The coverage is drawn aside under the progress window,
// whose Cancel stops it and leaves page and history as they were; the fill after it cannot stop.
void EffectLineApply(const CFilterTarget& target, const CMangaControl& control, CEffectLineSource& source,
                     const std::string& label, bool screened);

} // namespace kiln
