/*
 * Keeps the saved rulers in a plain vector whose order is the menu order: adding and choosing both
 * work at its front, and an index is checked before it is used.
 */
#include "core/engine/snap_list.h"

#include "core/text/message_catalogue.h"

#include <algorithm>
#include <iterator>

namespace kiln {

namespace {

std::wstring SnapTypeName(int type) {
    switch (type) {
    case 1:
        return S(MsgSnapRadial);
    case 2:
        return S(MsgSnapCircle);
    case 3:
        return S(MsgSnapCurve);
    case 4:
        return S(MsgSnapVanishingPoint);
    // Type 0 and any value without a case of its own read as parallel.
    default:
        return S(MsgSnapParallel);
    }
}

bool Inside(const std::vector<CSnapData>& snaps, int index) {
    return index >= 0 && index < int(snaps.size());
}

} // namespace

void AddSavedSnap(std::vector<CSnapData>& snaps, CSnapData snap) {
    snaps.insert(snaps.begin(), std::move(snap));
    if (snaps.size() > size_t(kMaxSavedSnaps)) snaps.resize(size_t(kMaxSavedSnaps));
}

bool BringSavedSnapFirst(std::vector<CSnapData>& snaps, int index) {
    if (!Inside(snaps, index)) return false;
    const auto at = std::next(snaps.begin(), index);
    // Rotates only the elements up to the index: with index 2, A B C D becomes C A B D.
    std::rotate(snaps.begin(), at, std::next(at));
    return true;
}

std::wstring SavedSnapCaption(const std::vector<CSnapData>& snaps, int index) {
    if (!Inside(snaps, index)) return {};
    const CSnapData& snap = snaps[size_t(index)];
    return L"&" + std::to_wstring((index + 1) % 10) + L" " + SnapTypeName(snap.type) + L" : " + snap.name;
}

} // namespace kiln
