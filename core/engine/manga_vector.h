#pragma once
// One object of a vector layer: a shape, stroke, frame, picture, text, comic guide or 3D
// scene. A vector layer owns up to 1024 of them; each refers to the page it belongs to for
// the page size and resolution.
#include "core/base/nrect.h"
#include "core/engine/manga_vector_prop.h"
#include "core/engine/text_balloon.h"
#include "core/image/image_tile.h"

namespace kiln {

class CMangaCore;

class CMangaVector {
public:
    CMangaVector() = default;
    CMangaVector(const CMangaVector&) = delete;
    CMangaVector& operator=(const CMangaVector&) = delete;

    void SetParent(CMangaCore* page) { m_parent = page; }
    // Makes this object an independent copy of src that belongs to page.
    void Copy(const CMangaVector* src, CMangaCore* page);

    // The page the object belongs to; null until SetParent or Copy.
    CMangaCore* m_parent = nullptr;
    TMangaVectorProp m_prop;
    // The rendered text of a text object, in the depth its anti-alias setting asks for.
    CImageTile32 m_image32;
    CImageTile1 m_image1;
    // The text of a text object.
    CTextBalloon m_text;
    // Position and size in page pixels of the box kinds; a text object's image size.
    NRECT m_box;
    // The angle accumulated by the rotate drag in progress.
    double m_rotating = 0.0;
};

} // namespace kiln
