#pragma once
// A stroke bound to the brush it is drawn with. The brush belongs to whoever holds it (the
// drawing state, the brush preview, a fill command); the stroke only points at it.
#include "core/brush/stroke.h"

namespace kiln {

class CBrushInfo;

class CBrushStroke : public CStroke {
public:
    void SetInfo(CBrushInfo* info) { m_info = info; }
    CBrushInfo* Info() const { return m_info; }

private:
    CBrushInfo* m_info = nullptr;
};

} // namespace kiln
