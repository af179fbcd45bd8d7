/*
 * Connects the vector clipboard to the open document windows and the system clipboard. Reads go
 * through ReadOwnClipboardRecord, which first checks that this program owns the clipboard, then
 * copies the bytes out; pastes and cuts come back here to refresh the window and panels.
 */
#include "app/mainwindow/commands/vector_clip_host.h"

#include "app/document/doc_host.h"
#include "app/document/document.h"
#include "app/document/panels.h"
#include "app/mainwindow/commands/command_shell.h"
#include "core/control/manga_event.h"
#include "core/engine/manga_update.h"
#include "platform/clipboard.h"

#include <cstdlib>

namespace kiln {

namespace {

// No window gives an empty entry, so Active can be called with no document open. The page and
// history pointers belong to the window and must not outlive it.
TVectorClipDocument ClipDocument(CDocument* window) {
    if (!window) return {};
    return {window->Serial(), &window->Page(), &window->History()};
}

constexpr int kVectorPasteUpdate = muEdited | muLayerResize | muObjectResize | muNaviResize;

} // namespace

bool ReadOwnClipboardRecord(TClipboardHeader* header, std::vector<uint8_t>* payload) {
    if (!ClipboardOwnedHere()) return false;
    void* bytes = nullptr;
    if (!GetClipboardOwn(header, &bytes)) return false;
    // A zero or negative size, or a null buffer, counts as 0 bytes and gives an empty payload,
    // still with success.
    const size_t size = header->payloadSize > 0 && bytes ? size_t(header->payloadSize) : 0;
    payload->assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
    // The buffer is the caller's to release, and the payload has its own copy by now.
    std::free(bytes);
    return true;
}

bool ClipboardHoldsVectorObjects() {
    TClipboardHeader header;
    std::vector<uint8_t> payload;
    TVectorClipRecord record;
    // Owning the clipboard is not enough: the record must also decode as vector objects, so other
    // records of this program give false.
    return ReadOwnClipboardRecord(&header, &payload) &&
           DecodeVectorClipRecord(header, payload.data(), payload.size(), &record);
}

std::vector<TVectorClipDocument> CShellVectorClipHost::Documents() const {
    std::vector<TVectorClipDocument> documents;
    for (CDocument* window : m_shell.DocumentWindows()) documents.push_back(ClipDocument(window));
    return documents;
}

TVectorClipDocument CShellVectorClipHost::Active() const {
    return ClipDocument(m_shell.ActiveDocument());
}

bool CShellVectorClipHost::ReadRecord(TClipboardHeader* header, std::vector<uint8_t>* payload) const {
    return ReadOwnClipboardRecord(header, payload);
}

bool CShellVectorClipHost::WriteRecord(const TClipboardHeader& header, const std::vector<uint8_t>& payload,
                                       bool emptyFirst) {
    return SetClipboardOwn(&header, payload.empty() ? nullptr : payload.data(), emptyFirst);
}

void CShellVectorClipHost::AfterPaste() {
    if (CDocument* window = m_shell.ActiveDocument()) window->FormResize();
    m_shell.Host().status.FormUpdate(kVectorPasteUpdate);
}

void CShellVectorClipHost::CutStateChanged() {
    if (CObjectPanel* objects = m_shell.Panels().FormObject) objects->UpdateView();
}

} // namespace kiln
