#pragma once
// Which controls of the selection and magic wand pages the current selection tool and the other
// controls allow.
namespace kiln {

class CMangaTool;

struct TSelectPageEnables {
    bool oddEven = false;
    bool aspectCenter = false;
    bool round = false;
    bool antiAlias = false;
    // The wand may add the current selection to what it looks at.
    bool wandRef = false;
    bool wandGapLevel = false;
    bool operator==(const TSelectPageEnables&) const = default;
};

// round: the rounded-corner flag as just copied; wandType: 0 merged image, 1 active layer;
// gapTicked: the wand's gap box.
TSelectPageEnables SelectPageEnables(const CMangaTool& tool, bool round, int wandType, bool gapTicked);

} // namespace kiln
