#pragma once
// The tip images of one brush, up to 32, handed out by index, at random or in turn. Slot 0
// always holds a tip; a pick of an empty slot gets slot 0. Each pick also tells the tip's size
// relative to the largest tip of the set, so that the smaller tips of a set stay smaller.
#include "core/brush/stroke_material.h"

#include <cstdint>
#include <memory>

namespace kiln {

class CStrokeMaterialMulti {
public:
    static constexpr int kSlots = 32;

    // Slot 0 holds the 1 x 1 transparent tip, the others are empty.
    CStrokeMaterialMulti();

    // Puts a tip made from the picture into the slot (0..31, else nothing), replacing the one
    // there. False, with the slot unchanged, when the tip cannot be made.
    bool Set(const CImage32* picture, int slot);
    // Empties slots 1..31.
    void Clear();

    CStrokeMaterial* SM() const { return m_slots[0].get(); }
    // Filled slots, at least 1.
    int Num() const;
    // The tip of the slot (slot 0 for an empty slot or one outside 0..31) and, when scale is
    // not null, its longer side over the longest side of the set.
    CStrokeMaterial* SafeSM(int slot, double* scale) const;
    CStrokeMaterial* IndexSM(int i, double* scale) const;
    // A slot drawn from the thread's generator.
    CStrokeMaterial* RandomSM(double* scale) const;
    // The next slot of the order counter, which then advances.
    CStrokeMaterial* OrderSM(double* scale);
    // The relative scale of a slot; 1.0 for an empty slot or one outside 0..31.
    double GetZ(int slot) const;

private:
    std::unique_ptr<CStrokeMaterial> m_slots[kSlots];
    uint32_t m_order = 0;

    int LongestSide() const;
};

} // namespace kiln
