#pragma once
// A named gradient-map definition: colour anchors along 0..1, each fixed or taken from the
// current foreground or background colour, with how the colour runs on to the next anchor.
// Make renders it into a 32-bit gradient map's 65,536 entries; callers make the table again
// whenever the current colours change.
#include "core/geometry/grad_map.h"
#include "core/geometry/grad_param.h"
#include "core/image/pixel_types.h"

#include <string>
#include <vector>

namespace kiln {

class CGradMapMaker32 {
public:
    enum Kind : int { KindFixed = 0, KindForeground = 1, KindBackground = 2 };
    enum Interpolation : int { InterpLinear = 0, InterpCosine = 1, InterpStep = 2 };

    struct Anchor {
        int kind = KindFixed;
        double alpha = 1.0; // opacity of kinds KindForeground and KindBackground
        TBpp32 color{};     // the colour of KindFixed, its own alpha included
        int interpolation = InterpLinear;
        double position = 0.0;
    };

    void Init(std::wstring name, TGradationType type, TGradationWrap wrap);
    void AddAnchor(int kind, double alpha, int interpolation, double position);
    void AddAnchor(TBpp32 color, int interpolation, double position);
    void AddAnchor(const Anchor& anchor) { m_anchors.push_back(anchor); }
    // Null when the index is out of range; RemoveAnchor then does nothing.
    Anchor* GetAnchor(int index);
    void RemoveAnchor(int index);
    int AnchorCount() const { return int(m_anchors.size()); }

    void SetName(std::wstring name) { m_name = std::move(name); }
    const std::wstring& GetName() const { return m_name; }
    TGradationType GetType() const { return m_type; }
    TGradationWrap GetWrap() const { return m_wrap; }

    // Fewer than two anchors give an opaque black-to-grey-254 ramp. Otherwise each pair of
    // consecutive anchors writes the entries from its first position up to its second (nothing
    // when they do not ascend), and the entries from the last pair's end on repeat the colour
    // written last. Positions are clamped into 0..1; entries below the first anchor, and the
    // whole table when no pair writes, take the first anchor's colour. The map's table is kept
    // when it has one. False when no table could be allocated.
    bool Make(CGradMap<TBpp32>* map, TBpp32 foreground, TBpp32 background) const;

private:
    std::vector<Anchor> m_anchors;
    std::wstring m_name;
    TGradationType m_type = GradLinear;
    TGradationWrap m_wrap = GradClamp;
};

} // namespace kiln
