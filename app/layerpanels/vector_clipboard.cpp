/*
 * Passes vector objects around by reference: SetClipboard writes the source document's serial,
 * layer index, object count and selected indexes, and GetClipVector resolves them to live pointers
 * again when they are needed. PasteClipboard and ChangeCutState both go through that lookup, so no
 * object pointer is kept between calls. The cut flags are derived from the record, which is why
 * they are rebuilt after it is written or cleared.
 */
#include "app/layerpanels/vector_clipboard.h"

#include "app/layerpanels/vector_read_text.h"
#include "core/base/system_dialogs.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/engine/manga_vector.h"
#include "core/engine/vector_clip_objects.h"

#include <algorithm>

namespace kiln {

namespace {

// True for an empty list as well, so a cut record without objects passes this test and is stopped
// by the empty check in PasteClipboard.
bool AllFlaggedCut(const std::vector<CMangaVector*>& objects) {
    return std::all_of(objects.begin(), objects.end(), [](const CMangaVector* v) { return v->m_prop.m_cut; });
}

} // namespace

bool CVectorClipboard::SetClipboard(int32_t marker) {
    const TVectorClipDocument active = m_host.Active();
    if (!active.page) return false;
    const CMangaLayer* layer = active.page->ActiveLayer();
    if (!layer || !layer->TypeVector()) return false;
    TVectorClipRecord record;
    record.marker = marker;
    record.document = active.serial;
    record.layerIndex = active.page->ActiveIndex();
    // The count covers the whole layer, not just the selection: with objects 1 and 3 selected out
    // of five, the record holds count 5 and indexes 1, 3.
    record.objectCount = layer->vectors.count();
    for (int i = 0; i < layer->vectors.count(); ++i)
        if (layer->vectors.selected(i)) record.indexes.push_back(i);
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    if (!EncodeVectorClipRecord(record, &header, &payload) || !m_host.WriteRecord(header, payload, true))
        return false;
    // Needed after a copy too: it replaces an earlier cut, whose objects must lose their flags.
    ChangeCutState();
    return true;
}

bool CVectorClipboard::ReadVectorRecord(TVectorClipRecord* record) const {
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    return m_host.ReadRecord(&header, &payload) &&
           DecodeVectorClipRecord(header, payload.data(), payload.size(), record);
}

// Tests only that the record decodes; its document may be closed by now, so a paste can still
// fail.
bool CVectorClipboard::ClipboardIsVector() const {
    TVectorClipRecord record;
    return ReadVectorRecord(&record);
}

bool CVectorClipboard::GetClipVector(TClipVector* clip) const {
    if (!ReadVectorRecord(&clip->record)) return false;
    const std::vector<TVectorClipDocument> documents = m_host.Documents();
    const auto source = std::find_if(documents.begin(), documents.end(), [&](const TVectorClipDocument& d) {
        return d.page && d.serial == clip->record.document;
    });
    // A document closed since the copy ends here, with clip->record already filled in; callers use
    // clip only on true.
    if (source == documents.end()) return false;
    clip->source = *source;
    return VectorClipObjects(*source->page, clip->record, &clip->layer, &clip->objects);
}

void CVectorClipboard::DropRecord() {
    ClearVectorClipboard();
    ChangeCutState();
}

bool CVectorClipboard::PasteClipboard() {
    const TVectorClipDocument active = m_host.Active();
    if (!active.page || !active.undo) return false;
    CMangaLayer* destination = active.page->ActiveLayer();
    if (!destination || !destination->TypeVector()) return false;
    TClipVector clip;
    if (!GetClipVector(&clip)) {
        DropRecord();
        return false;
    }
    const bool cut = clip.record.marker == kClipMarkerVectorCut;
    // A cut whose objects lost their flags (an undo brought the layer back, say) no longer names
    // what the artist cut: pasting it would take other objects out of their layer.
    if (cut && !AllFlaggedCut(clip.objects)) {
        DropRecord();
        return false;
    }
    // Unlike the failures above, this keeps the record, so the artist can still paste into another
    // layer.
    if (clip.objects.empty() || destination->vectors.full()) return false;
    const int destinationIndex = active.page->ActiveIndex();
    const bool sameDocument = clip.source.serial == active.serial;
    // Within one document a cut changes both layers, so one undo step has to hold both, taken
    // before either changes.
    if (cut && sameDocument)
        active.undo->PushUndoLayer2(clip.layer, destination, clip.record.layerIndex, destinationIndex,
                                    "Cut/Paste Vector");
    else
        active.undo->PushUndoLayer(destination, destinationIndex, "Paste Vector");

    std::vector<int> added;
    std::vector<CMangaVector*> pasted;
    for (CMangaVector* object : clip.objects) {
        int index = -1;
        CMangaVector* copy = destination->vectors.add(&index);
        if (!copy) continue; // the layer is full: the rest are skipped and counted below
        copy->Copy(object, active.page);
        // Both lists grow together: with five objects and room for three, each ends with three
        // entries, the warning reports two, and a cut leaves those two in the source layer.
        added.push_back(index);
        pasted.push_back(object);
    }
    if (added.size() < clip.objects.size())
        ShowDialog(ObjectsLeftOutText(int32_t(clip.objects.size() - added.size())), DT_Warning, DB_OK);
    destination->UpdateNavi();
    destination->UpdateThumb();
    // Runs after the copies are added, so that no cut flag stays on them.
    active.page->InitCutState();
    destination->vectors.clear_selection();
    for (int index : added) destination->vectors.set_selected(index, true);
    if (!added.empty()) destination->vectors.set_active(added.front());

    if (cut) {
        // The source document has its own history, so the removal is recorded there, before the
        // objects go.
        if (!sameDocument && clip.source.undo)
            clip.source.undo->PushUndoLayer(clip.layer, clip.record.layerIndex, "Cut Vector");
        // Only what reached the destination leaves the source.
        clip.layer->VectorDelete(pasted);
        clip.layer->UpdateNavi();
        clip.layer->UpdateThumb();
        DropRecord();
    }
    m_host.AfterPaste();
    return !added.empty();
}

void CVectorClipboard::ChangeCutState() {
    // Clearing comes first, so that objects of a replaced or invalid record do not stay flagged; a
    // copy record then sets none.
    for (const TVectorClipDocument& document : m_host.Documents())
        if (document.page) document.page->InitCutState();
    TClipVector clip;
    if (GetClipVector(&clip) && clip.record.marker == kClipMarkerVectorCut)
        for (CMangaVector* object : clip.objects) object->m_prop.m_cut = true;
    m_host.CutStateChanged();
}

void CVectorClipboard::ClearVectorClipboard() {
    m_host.WriteRecord(TClipboardHeader{}, {}, false);
}

} // namespace kiln
