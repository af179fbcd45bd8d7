#pragma once
// Copy, cut and paste of vector objects between vector layers of the open documents. The
// clipboard holds only a reference record (core/base/vector_clip_record.h); a paste finds the
// source document by its serial, checks that the source layer still holds as many objects as
// when they were copied, and copies them as they are at that moment. A cut only flags its objects
// (the object list fades them); they leave their layer when the cut is pasted, and the record is
// then cleared so that it cannot be pasted twice.
#include "core/base/vector_clip_record.h"

#include <cstdint>
#include <vector>

namespace kiln {

class CMangaEngine;
class CMangaLayer;
class CMangaUndo;
class CMangaVector;

// A document window as the clipboard sees it; a null page for none.
struct TVectorClipDocument {
    uint32_t serial = 0;
    CMangaEngine* page = nullptr;
    CMangaUndo* undo = nullptr;
};

class CVectorClipHost {
public:
    virtual ~CVectorClipHost() = default;
    virtual std::vector<TVectorClipDocument> Documents() const = 0;
    virtual TVectorClipDocument Active() const = 0;
    // The own record, read only while this program owns the clipboard: a record another running
    // copy of the program left names documents of that copy.
    virtual bool ReadRecord(TClipboardHeader* header, std::vector<uint8_t>* payload) const = 0;
    virtual bool WriteRecord(const TClipboardHeader& header, const std::vector<uint8_t>& payload,
                             bool emptyFirst) = 0;
    // The active document's layers and objects changed (a paste): resize and refresh its views.
    virtual void AfterPaste() = 0;
    // Cut flags changed: the object list redraws.
    virtual void CutStateChanged() = 0;
};

// A record that names live objects.
struct TClipVector {
    TVectorClipRecord record;
    TVectorClipDocument source;
    CMangaLayer* layer = nullptr;
    std::vector<CMangaVector*> objects;
};

class CVectorClipboard {
public:
    explicit CVectorClipboard(CVectorClipHost& host) : m_host(host) {}

    bool SetClipboardCopy() { return SetClipboard(kClipMarkerVectorCopy); }
    bool SetClipboardCut() { return SetClipboard(kClipMarkerVectorCut); }
    // The record of the active vector layer's selected objects, then the cut flags renewed.
    // False, clipboard untouched, without an active vector layer or when it cannot be written.
    bool SetClipboard(int32_t marker);
    bool ClipboardIsVector() const;
    // True when the record names a document that is open, a vector layer there that still holds
    // the stored number of objects, and objects inside it.
    bool GetClipVector(TClipVector* clip) const;
    // Into the active vector layer; true when something was pasted. An invalid record is cleared.
    bool PasteClipboard();
    // Clears every cut flag of every open document, then flags the objects of a valid cut record.
    void ChangeCutState();
    // A record without payload; a picture beside it stays.
    void ClearVectorClipboard();

private:
    bool ReadVectorRecord(TVectorClipRecord* record) const;
    void DropRecord();

    CVectorClipHost& m_host;
};

} // namespace kiln
