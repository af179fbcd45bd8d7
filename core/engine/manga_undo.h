#pragma once
// The undo history of one document: a ring of 128 undo records and a parallel ring of 128 redo
// records, slot for slot. Every change of a page pushes one record; PopUndo hands back the step
// to restore after it has recorded the page's current state as the step's redo record, PopRedo
// hands back that redo record. The records of the held steps are kept under a size cap (64 MiB)
// by dropping the oldest steps; the newest step is always kept. The history holds no pointer to
// the page; the document controller owns both.
//
// A step is only handed back when its indices name existing layers, selections, objects and
// materials of the page given; a step that does not fit clears the history. A push whose
// capture fails answers false and clears the history too, since the older steps would restore
// over a change nothing recorded.
#include "core/engine/manga_undo_data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayer;
class CMangaSelect;
class CMangaVector;
class CUndoCompression;

class CMangaUndo {
public:
    static constexpr int kSteps = 128;
    static constexpr int64_t kDefaultCutSize = 0x4000000;

    CMangaUndo();
    ~CMangaUndo();
    CMangaUndo(const CMangaUndo&) = delete;
    CMangaUndo& operator=(const CMangaUndo&) = delete;

    // Releases what one record holds and resets every field.
    static void Clear(TUndoData* data);
    // Empties both rings and the step counters; the revision, mode and cap stay. For a
    // document that is created, opened or replaced.
    void Clear();

    bool CanUndo() const { return m_count != 0 && m_count != -m_redoPos; }
    bool CanRedo() const { return m_redoPos != 0; }
    // The record the next undo restores, and the one the next redo applies (for their labels).
    const TUndoData* NextUndo() const;
    const TUndoData* NextRedo() const;

    // The next step to undo, its redo record filled from the page; null when there is none, or
    // when the step does not fit the page (the history is then cleared). When the redo record
    // cannot be captured the step is still handed back, but it and the steps undone before it
    // can no longer be redone.
    TUndoData* PopUndo(CMangaEngine& page);
    // The next step to redo; null when there is none or it does not fit the page (the history
    // is then cleared).
    TUndoData* PopRedo(CMangaEngine& page);
    // The two halves of PopUndo and PopRedo for a restore that may fail: TakeUndo and TakeRedo
    // hand the step out as the Pops do but leave it where it is; FinishStep(true) then counts it
    // as undone or redone, FinishStep(false) leaves it to be tried again (an undo's redo record
    // goes).
    TUndoData* TakeUndo(CMangaEngine& page);
    TUndoData* TakeRedo(CMangaEngine& page);
    void FinishStep(bool restored);

    static uint64_t Size(const TUndoData* data) { return data ? UndoDataSize(*data) : 0; }
    // All records of both rings.
    uint64_t Size() const;
    // Takes effect at the next push.
    void SetCutSize(int64_t bytes) { m_cutSize = bytes; }

    // Takes back the step just pushed when the change it was pushed for could not be made
    // (memory ran out), so that undo never restores a change that did not happen. The redo
    // steps the push abandoned stay abandoned. Nothing when the newest step was undone.
    void DropNewest();

    // The two halves of every push: the record to fill, and the step's accounting afterwards.
    TUndoData* BeforePushed();
    void AfterPushed();
    // Drops the oldest steps while the held records exceed the cap.
    void CutBySize();

    // Compresses the tiles a record holds raw (PushUndoStroke, a large rectangle or snapshot),
    // then keeps the history under the cap, which a raw record is not yet counted against: the
    // compressed size decides which old steps go. Every push does this first, whole, going on
    // from where a background compression stopped; maxBytes of tiles a call for a caller that
    // shares its turns. A record left raw by a lack of memory stays whole.
    void CompressDeferred(size_t maxBytes = SIZE_MAX);
    // Hands that compression to a thread of its own (core/engine/undo_compression.h), off the
    // window's thread; done is called on that thread once the record is written, for the owner
    // to call TakeBackCompressed on its own thread. Every call that changes or gives out a record
    // takes it back first, waiting at most for a few tiles. Nothing when no record waits, the
    // thread already has it, or a step is taken. A record with nothing raw, or one for which no
    // thread can be started, is done at once, on the caller's thread.
    void CompressDeferredInBackground(std::function<void()> done);
    // Ends the wait of the record once that thread has written it, as CompressDeferred would;
    // nothing before.
    void TakeBackCompressed();
    // Takes the record back from that thread: done is not called after this returns.
    void StopBackgroundCompression();
    bool HasDeferred() const { return m_deferredSlot >= 0; }

    // Push operations, one per record kind. Each stores what its kind needs in a new step and
    // answers false when it could not be stored (the history is then cleared).
    bool PushUndoCore(const CMangaEngine& page, std::string label);
    // The same record from a page packed before a change that could still fail: the caller
    // pushes it only once the change is made, so a refused change leaves the history untouched.
    bool PushUndoCore(std::unique_ptr<CMangaEnginePacked> packed, std::string label);
    bool PushUndoDpi(int oldDpi, int newDpi, std::string label);
    bool PushUndoBG(const CMangaEngine& page, std::string label);
    // The rectangle in the image's own pixels; a null rectangle pushes nothing. A record of more
    // than 256 cells keeps its tiles raw until CompressDeferred: the edit it is pushed for is a
    // pass over the pixels, their compression several.
    bool PushUndoRect(const CImageTile32& image, const NRECT* rect, int layerIndex, std::string label);
    bool PushUndoRect(const CImageTile8& image, const NRECT* rect, int layerIndex, std::string label);
    bool PushUndoRect(const CImageTile1& image, const NRECT* rect, int layerIndex, std::string label);
    // A stroke's rectangle record, from the image as it was before the stroke. It captures only
    // the cells that cells (pixel rectangles) touch, which must hold everything the stroke
    // changed: the cells it drew into; every cell of rect when cells is empty. A record of at
    // most 256 cells keeps its tiles raw until CompressDeferred, for the pen-up is on the
    // artist's hand and the compression need not be. For CImageTile32, CImageTile8 and
    // CImageTile1.
    template <class Tile>
    bool PushUndoStroke(const Tile& image, const NRECT& rect, const std::vector<NRECT>& cells, int layerIndex,
                        std::string label);
    bool PushUndoSelectRect(const CImageTile8& mask, const NRECT* rect, int selectIndex, TSelectType type,
                            std::string label);
    // A snapshot of a layer of more than 256 tiles (PushUndoLayer, PushUndoLayerMerge) keeps them
    // raw until CompressDeferred, as a large rectangle does.
    bool PushUndoLayer(const CMangaLayer* layer, int layerIndex, std::string label);
    bool PushUndoLayer2(const CMangaLayer* first, const CMangaLayer* second, int firstIndex, int secondIndex,
                        std::string label);
    bool PushUndoLayerSelect(const CMangaLayer* layer, int layerIndex, const CMangaSelect* select,
                             std::string label);
    bool PushUndoLayerRange(const CMangaEngine& page, int first, int last, std::string label);
    bool PushUndoLayerIndex(const CMangaEngine& page, const std::vector<int>& indices, std::string label);
    // After the layer was added at layerIndex.
    bool PushUndoLayerAdd(int layerIndex, std::string label);
    bool PushUndoLayerDelete(const CMangaLayer* layer, int layerIndex, std::string label);
    // Before the layer at oldIndex moves to newIndex.
    bool PushUndoLayerInsert(const CMangaEngine& page, int newIndex, int oldIndex, std::string label);
    // Before several layers or a folder move.
    bool PushUndoLayerInserts(const CMangaEngine& page, std::string label);
    bool PushUndoLayerMerge(const CMangaLayer* upper, int upperIndex, const CMangaLayer* lower,
                            int lowerIndex, bool flag, std::string label);
    bool PushUndoGroup(const CMangaEngine& page, std::string label);
    // prop is the layer's property record before the change.
    bool PushUndoLayerProp(int layerIndex, const TMangaLayerProp& prop, std::string label);
    bool PushUndoLayerProps(const CMangaEngine& page, const std::vector<int>& indices, std::string label);
    // Before the layer moves by (dx, dy); its store's place and size are kept with the distance.
    bool PushUndoLayerMove(const CMangaLayer* layer, int layerIndex, int dx, int dy, std::string label);
    // The layer's pixels inside rect (layer pixels) and the whole mask of select, unpacked.
    bool PushUndoLayerMovePart(CMangaLayer* layer, int layerIndex, const CMangaSelect* select,
                               const NRECT* rect, std::string label);
    bool PushUndoLayerMovePartCopy(CMangaLayer* layer, int layerIndex, const NRECT* rect, std::string label);
    // Before the listed layers of page move by (dx, dy).
    bool PushUndoLayerMoveMany(const CMangaEngine& page, const std::vector<int>& indices, int dx, int dy,
                               std::string label);
    bool PushUndoVector(const CMangaVector* object, int layerIndex, int objectIndex, std::string label);
    // After the object was added at objectIndex.
    bool PushUndoVectorAdd(int layerIndex, int objectIndex, std::string label);
    bool PushUndoVectorDelete(const CMangaVector* object, int layerIndex, int objectIndex, std::string label);
    bool PushUndoVectorProp(const TMangaVectorProp& prop, int layerIndex, int objectIndex, std::string label);
    // Before the object at oldIndex moves to newIndex.
    bool PushUndoVectorInsert(int layerIndex, int newIndex, int oldIndex, std::string label);
    // Records the visible selected objects of the layer.
    bool PushUndoVectorMoves(const CMangaLayer* layer, int layerIndex, double dx, double dy,
                             std::string label);
    bool PushUndoVectorRotates(const CMangaLayer* layer, int layerIndex, double angle, double centerX,
                               double centerY, std::string label);
    bool PushUndoRotate(TUndoType type, TUndoRotType rot, std::string label);
    // After a material was added to the layer; image is its picture.
    bool PushUndoMatAdd(const CMangaLayer* layer, int layerIndex, const CImageTile32* image,
                        std::string label);
    // Before the layer's active material is deleted, or moved, scaled, turned or reshaped; a
    // layer without an active material pushes nothing.
    bool PushUndoMatDelete(const CMangaLayer* layer, int layerIndex, std::string label);
    bool PushUndoMatMove(const CMangaLayer* layer, int layerIndex, std::string label);
    // Before the material at oldIndex moves to newIndex.
    bool PushUndoMatInsert(const CMangaLayer* layer, int layerIndex, int oldIndex, int newIndex,
                           std::string label);

    // How the tile packers of pushes and redo captures store varied tiles.
    int64_t m_packMode = TilePackSnappy;
    // Size cap of the held records in bytes.
    int64_t m_cutSize = kDefaultCutSize;
    // +1 on every push, undo step and redo step; never reset. The navigator redraws on change.
    uint64_t m_revision = 0;
    std::array<TUndoData, kSteps> m_undo;
    std::array<TUndoData, kSteps> m_redo;
    // Steps held, undone ones included.
    int m_count = 0;
    // The slot the next push writes; the auto-save compares it with the value at its last save.
    int m_head = 0;
    // Minus the number of undone steps that can be redone.
    int m_redoPos = 0;
    // +1 per push and redo step, -1 per undo step; the document window sets it to 0 after a
    // save and treats the document as unsaved while it is not 0.
    int m_editCount = 0;

private:
    enum TTaken { TakenNone, TakenUndo, TakenRedo };
    // The step handed out by TakeUndo or TakeRedo and not finished yet.
    TTaken m_taken = TakenNone;
    int m_takenSlot = 0;
    // Its redo record could not be captured.
    bool m_redoLost = false;
    // The slot of the undo record whose tiles wait for CompressDeferred; -1 for none.
    int m_deferredSlot = -1;
    // Its compression on a thread of its own, while that thread has it. Declared after the
    // records, so that it stops before they go.
    std::unique_ptr<CUndoCompression> m_background;

    // The most cells a stroke's record may hold raw until it is compressed: 16 MiB of 32-bit
    // tiles. A larger one is compressed at once, on the pool, where that costs little next to its
    // stroke. The other way round for the record of an edit over more cells (a fill, a transform
    // or a merge of much of the page, its rectangle or its layer snapshots): the edit itself is
    // about one pass over the pixels, and compressing them would cost several times that while
    // the artist waits, so the record is held raw until it is compressed.
    static constexpr int64_t kRawCellsAtMost = 256;
    // The mode of a layer snapshot a push takes now, marking the slot being pushed when the
    // snapshot is held raw.
    int64_t SnapshotMode(const CMangaLayer* layer);

    // Wraps any slot arithmetic into 0..127.
    static int Slot(int k) { return ((k % kSteps) + kSteps) % kSteps; }
    // Clears both records of the n slots from first on.
    void ClearSlots(int first, int n);
    // After a failed capture: nothing older can be trusted, and the page has changed.
    void ClearAfterFailure();
    // The three pixel formats of PushUndoRect and PushUndoStroke (strokeCells not null).
    template <class Tile>
    bool PushRect(const Tile& image, const NRECT* rect, int layerIndex, std::string&& label,
                  const std::vector<NRECT>* strokeCells);
    // PushUndoMatDelete and PushUndoMatMove: the active material, with or without its picture.
    template <bool kPicture>
    bool PushActiveMaterial(TUndoType type, const CMangaLayer* layer, int layerIndex, std::string&& label);
    // The common frame of every push: fill stores the kind's data and answers false when it
    // could not.
    template <class Fill> bool Push(TUndoType type, std::string&& label, Fill fill) {
        TUndoData* data = BeforePushed();
        data->m_type = type;
        data->m_label = std::move(label);
        if (!fill(*data)) {
            ClearAfterFailure();
            return false;
        }
        AfterPushed();
        return true;
    }
};

} // namespace kiln
