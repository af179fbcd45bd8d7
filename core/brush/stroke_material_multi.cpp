/*
 * Holds the tips of a brush in slots and picks one by index, at random or in turn. The pickers
 * reduce their number modulo Num and go through SafeSM, which falls back to slot 0. That slot is
 * filled at construction and spared by Clear, so Num is at least 1 and the modulo never divides by
 * zero.
 */
#include "core/brush/stroke_material_multi.h"

#include "core/base/numeric.h"
#include "core/base/random.h"

#include <algorithm>
#include <new>

namespace kiln {

CStrokeMaterialMulti::CStrokeMaterialMulti() : m_slots{} {
    m_slots[0] = std::make_unique<CStrokeMaterial>();
}

bool CStrokeMaterialMulti::Set(const CImage32* picture, int slot) {
    if (slot < 0 || slot >= kSlots) return false;
    // The new tip is completed before it replaces the old one, so a failure leaves the slot as it
    // was.
    std::unique_ptr<CStrokeMaterial> tip(new (std::nothrow) CStrokeMaterial);
    if (!tip || !tip->Set(picture)) return false;
    m_slots[slot] = std::move(tip);
    return true;
}

void CStrokeMaterialMulti::Clear() {
    for (int i = 1; i < kSlots; ++i) m_slots[i].reset();
}

int CStrokeMaterialMulti::Num() const {
    return int(std::count_if(std::begin(m_slots), std::end(m_slots), [](const auto& s) { return bool(s); }));
}

int CStrokeMaterialMulti::LongestSide() const {
    int longest = 1;
    for (const auto& s : m_slots)
        if (s) longest = std::max(longest, s->MaxSide());
    return longest;
}

CStrokeMaterial* CStrokeMaterialMulti::SafeSM(int slot, double* scale) const {
    if (slot < 0 || slot >= kSlots || !m_slots[slot]) slot = 0;
    CStrokeMaterial* tip = m_slots[slot].get();
    // Scale keeps tips in proportion: with longest sides of 50 and 100, the smaller gets 0.5 and
    // the larger 1.
    if (scale) *scale = tip ? double(tip->MaxSide()) / LongestSide() : 1.0;
    return tip;
}

CStrokeMaterial* CStrokeMaterialMulti::IndexSM(int i, double* scale) const {
    return SafeSM(int(IMod(i, uint32_t(Num()))), scale);
}

CStrokeMaterial* CStrokeMaterialMulti::RandomSM(double* scale) const {
    return SafeSM(NRand() % Num(), scale);
}

CStrokeMaterial* CStrokeMaterialMulti::OrderSM(double* scale) {
    return SafeSM(int(m_order++ % uint32_t(Num())), scale);
}

double CStrokeMaterialMulti::GetZ(int slot) const {
    // An empty slot answers 1.0 here, not the scale of slot 0 as SafeSM would.
    if (slot < 0 || slot >= kSlots || !m_slots[slot]) return 1.0;
    return double(m_slots[slot]->MaxSide()) / LongestSide();
}

} // namespace kiln
