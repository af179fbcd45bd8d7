/*
 * Keeps the accounting of the undo and redo rings, which share slot numbers: m_head is the next
 * slot to write, and m_redoPos counts undone steps as a negative number. A push runs BeforePushed,
 * fills the record, then runs AfterPushed; an undo or redo runs a Take call, the caller's restore,
 * then FinishStep. One pushed record may still hold raw tiles, so pushes and Take calls first take
 * it back from the background thread.
 */
#include "core/engine/manga_undo.h"

#include "core/engine/manga_layer_packed.h"
#include "core/engine/manga_undo_fit.h"
#include "core/engine/manga_undo_redo.h"
#include "core/engine/undo_compression.h"

#include <algorithm>
#include <utility>

namespace kiln {

CMangaUndo::CMangaUndo() = default;

CMangaUndo::~CMangaUndo() = default;

void CMangaUndo::Clear(TUndoData* data) {
    if (data) *data = TUndoData();
}

void CMangaUndo::ClearSlots(int first, int n) {
    StopBackgroundCompression();
    // Slot wraps the index, so the range may cross the end of the ring; n of 0 or less clears
    // nothing.
    for (int i = 0; i < n; ++i) {
        Clear(&m_undo[size_t(Slot(first + i))]);
        Clear(&m_redo[size_t(Slot(first + i))]);
    }
}

void CMangaUndo::Clear() {
    ClearSlots(0, kSteps);
    m_count = m_head = m_redoPos = m_editCount = 0;
    m_deferredSlot = -1;
}

void CMangaUndo::ClearAfterFailure() {
    Clear();
    ++m_revision;
    // Not 0, so the document counts as unsaved although its history is empty.
    m_editCount = 1;
}

const TUndoData* CMangaUndo::NextUndo() const {
    // With m_head 10 and m_redoPos -2, slots 8 and 9 are undone: undo takes slot 7, redo slot 8.
    return CanUndo() ? &m_undo[size_t(Slot(m_head + m_redoPos - 1))] : nullptr;
}

const TUndoData* CMangaUndo::NextRedo() const {
    return CanRedo() ? &m_redo[size_t(Slot(m_head + m_redoPos))] : nullptr;
}

TUndoData* CMangaUndo::BeforePushed() {
    CompressDeferred();
    if (m_redoPos != 0) {
        // The undone steps can never be redone now: their memory goes at once, not when their
        // slots are next written.
        m_head = Slot(m_head + m_redoPos);
        // With m_head 10, m_count 10 and m_redoPos -3, the head is now 7, slots 7 to 9 are emptied
        // and 7 steps remain.
        ClearSlots(m_head, -m_redoPos);
        m_count += m_redoPos;
        m_redoPos = 0;
    }
    // In a full ring this slot holds the oldest step, which the push replaces.
    ClearSlots(m_head, 1);
    return &m_undo[size_t(m_head)];
}

namespace {

enum class TCompressStep { Done, More, Failed };

// One step of the compression of a packer's raw tiles.
template <class Tile>
TCompressStep CompressRawTiles(const std::unique_ptr<CTilePacker<Tile>>& packer, size_t maxBytes) {
    if (!packer || !packer->HoldsRawTiles()) return TCompressStep::Done;
    if (!packer->CompressRawTiles(maxBytes)) return TCompressStep::Failed;
    return packer->HoldsRawTiles() ? TCompressStep::More : TCompressStep::Done;
}

// Calls f with each packer of the record and of its layer snapshots.
template <class F> void ForEachPacker(const TUndoData& d, F f) {
    f(d.m_packed32);
    f(d.m_packed8);
    f(d.m_packed1);
    for (const CMangaLayerPacked* layer : {d.m_layerPacked.get(), d.m_layerPacked2.get()}) {
        if (!layer) continue;
        f(layer->m_packed32);
        f(layer->m_packed8);
        f(layer->m_packed1);
    }
}

} // namespace

void CMangaUndo::AfterPushed() {
    m_count = std::min(m_count + 1, kSteps);
    m_head = Slot(m_head + 1);
    ++m_revision;
    // A raw record would push out old steps by its uncompressed size, so the cut waits for
    // CompressDeferred.
    if (!HasDeferred()) CutBySize();
    ++m_editCount;
}

void CMangaUndo::CompressDeferred(size_t maxBytes) {
    if (!HasDeferred()) return;
    StopBackgroundCompression();
    TCompressStep step = TCompressStep::Done;
    ForEachPacker(m_undo[size_t(m_deferredSlot)], [&](const auto& packer) {
        // The first packer left unfinished or failing stops the rest. More keeps the slot waiting
        // for another call; a failure ends the wait as success does.
        if (step == TCompressStep::Done) step = CompressRawTiles(packer, maxBytes);
    });
    if (step == TCompressStep::More) return;
    m_deferredSlot = -1;
    CutBySize();
}

void CMangaUndo::CompressDeferredInBackground(std::function<void()> done) {
    if (!HasDeferred() || m_background || m_taken != TakenNone) return;
    m_background = CUndoCompression::Start(m_undo[size_t(m_deferredSlot)], std::move(done));
    // A record with no raw tiles (an empty layer's) only needs its wait ended.
    if (!m_background) CompressDeferred();
}

void CMangaUndo::TakeBackCompressed() {
    if (!m_background || !m_background->Done()) return;
    CompressDeferred();
}

void CMangaUndo::StopBackgroundCompression() {
    if (!m_background) return;
    m_background->HandBack();
    m_background.reset();
}

void CMangaUndo::DropNewest() {
    if (m_count == 0 || m_redoPos != 0) return;
    m_head = Slot(m_head - 1);
    ClearSlots(m_head, 1);
    --m_count;
    --m_editCount;
    ++m_revision;
}

// Sums from the newest step back until the cap is passed. With m_head 10, m_count 10 and the cap
// passed at n 4, 4 steps stay: 124 slots from 10 on, wrapping round to 5, are cleared, leaving 6
// to 9. A negative cap leaves only the newest step.
void CMangaUndo::CutBySize() {
    uint64_t sum = 0;
    for (int n = 0; n < m_count; ++n) {
        const size_t s = size_t(Slot(m_head - 1 - n));
        sum += Size(&m_undo[s]) + Size(&m_redo[s]);
        if (m_cutSize >= 0 && sum <= uint64_t(m_cutSize)) continue;
        const int keep = std::max(n, 1);
        m_count = keep;
        ClearSlots(m_head, kSteps - keep);
        return;
    }
}

uint64_t CMangaUndo::Size() const {
    uint64_t bytes = 0;
    for (int s = 0; s < kSteps; ++s) bytes += Size(&m_undo[size_t(s)]) + Size(&m_redo[size_t(s)]);
    return bytes;
}

TUndoData* CMangaUndo::TakeUndo(CMangaEngine& page) {
    m_taken = TakenNone;
    if (!CanUndo()) return nullptr;
    StopBackgroundCompression();
    const int s = Slot(m_head + m_redoPos - 1);
    if (!UndoStepFits(m_undo[size_t(s)], page, UndoDirection)) {
        ClearAfterFailure();
        return nullptr;
    }
    TUndoData& redo = m_redo[size_t(s)];
    Clear(&redo);
    redo.m_type = m_undo[size_t(s)].m_type;
    redo.m_label = m_undo[size_t(s)].m_label;
    // A failed capture does not stop the undo; FinishStep then drops the redo side.
    m_redoLost = !CaptureRedo(m_undo[size_t(s)], &redo, page, m_packMode);
    if (m_redoLost) Clear(&redo);
    m_taken = TakenUndo;
    m_takenSlot = s;
    return &m_undo[size_t(s)];
}

TUndoData* CMangaUndo::TakeRedo(CMangaEngine& page) {
    m_taken = TakenNone;
    if (!CanRedo()) return nullptr;
    StopBackgroundCompression();
    const int s = Slot(m_head + m_redoPos);
    if (!UndoStepFits(m_redo[size_t(s)], page, RedoDirection)) {
        ClearAfterFailure();
        return nullptr;
    }
    // Nothing is captured here: the undo record in the same slot is still held and serves the next
    // undo.
    m_taken = TakenRedo;
    m_takenSlot = s;
    return &m_redo[size_t(s)];
}

void CMangaUndo::FinishStep(bool restored) {
    const TTaken taken = m_taken;
    m_taken = TakenNone;
    if (taken == TakenNone) return;
    const int s = m_takenSlot;
    if (!restored) {
        // The page is as it was: the step stays to be tried again, without a stale redo record.
        if (taken == TakenUndo) Clear(&m_redo[size_t(s)]);
        return;
    }
    ++m_revision;
    if (taken == TakenRedo) {
        ++m_redoPos;
        ++m_editCount;
        return;
    }
    --m_redoPos;
    --m_editCount;
    if (m_redoLost) {
        // Without its redo record the step, and the steps undone before it, cannot come back:
        // they are abandoned as a push would abandon them. The step's undo record stays until
        // its slot is next written.
        ClearSlots(s + 1, -m_redoPos - 1);
        m_count += m_redoPos;
        m_head = s;
        m_redoPos = 0;
    }
}

TUndoData* CMangaUndo::PopUndo(CMangaEngine& page) {
    TUndoData* data = TakeUndo(page);
    // FinishStep keeps the undo record even when its redo was lost, so the pointer returned here
    // still leads to the step's data.
    if (data) FinishStep(true);
    return data;
}

TUndoData* CMangaUndo::PopRedo(CMangaEngine& page) {
    TUndoData* data = TakeRedo(page);
    if (data) FinishStep(true);
    return data;
}

} // namespace kiln
