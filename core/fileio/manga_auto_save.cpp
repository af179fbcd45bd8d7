#include "core/fileio/manga_auto_save.h"

#include "core/base/file_seek.h"
#include "core/base/path_text.h"
#include "core/base/temp_beside.h"
#include "core/base/tick.h"
#include "core/base/xml_helpers.h"
#include "core/base/xml_printer.h"
#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/document_values.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_save.h"

#include <chrono>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <tinyxml2.h>

namespace kiln {

namespace {

// Ticks wrap like any 32-bit counter; the difference is right across the wrap.
uint32_t Since(uint32_t tick) {
    return NTick() - tick;
}

int64_t Revision(const CMangaUndo* undo) {
    return int64_t(undo->m_revision & 0x7FFFFFFFFFFFFFFF);
}

} // namespace

CMangaAutoSave::CMangaAutoSave()
    : m_pendingSince(NTick()), m_lastInput(m_pendingSince), m_cycleStart(m_pendingSince) {}

void CMangaAutoSave::Postponement() {
    m_lastInput = NTick();
}

bool CMangaAutoSave::NeedProcess(const CMangaEngine* page, const CMangaUndo* undo) {
    if (m_failed || m_savedState == Revision(undo)) return false;
    if (!m_pending) {
        m_pending = true;
        m_pendingSince = NTick();
    }
    if (Since(m_pendingSince) < kFirstDelay || Since(m_lastInput) < kQuietDelay) return false;
    // A page just saved by the user has nothing to keep, whatever the history did.
    if (page->edited) return true;
    m_cycleState = -1;
    return false;
}

// What a cycle holds between steps: the new file, the page's own records beside it, the layer
// block under way and the page's save stamps as the cycle found them.
struct CMangaAutoSave::TCycle {
    TCycle(const CMangaEngine& saved, const std::filesystem::path& beside, bool zlib)
        : page(&saved), stamps(saved), folder(beside), options(zlib, nullptr) {}
    const CMangaEngine* page;
    const CPageStamps stamps;
    int64_t stampedRevision = 0;
    CPrivateFolder folder;
    CWQDSaveInfo options;
    CWQMWriter out;
    // After out: going first, it waits for a part still being written to out.
    CLayerBlockParts block;
    // The page's layers as the XML lists them, and the size of the one whose block is under way.
    std::vector<const CMangaLayer*> layers;
    int width = 0;
    int height = 0;

    // The page still has the layers the XML lists: a change without an undo step (which
    // starts a cycle over by itself) would leave the file describing another page.
    bool Holds(const CMangaEngine& now, int layer) const {
        if (now.LayerCount() != int(layers.size())) return false;
        for (int i = 0; i < now.LayerCount(); ++i)
            if (now.LayerAt(i) != layers[size_t(i)]) return false;
        return block.Done() ||
               (now.LayerAt(layer)->Width() == width && now.LayerAt(layer)->Height() == height);
    }
};

CMangaAutoSave::~CMangaAutoSave() {
    Wait();
}

bool CMangaAutoSave::Waiting() const {
    return m_commitPending || (m_cycle && !m_cycle->block.Done());
}

void CMangaAutoSave::Wait() {
    if (m_commit.joinable()) m_commit.join();
    while (m_cycle && m_cycle->block.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CMangaAutoSave::OnSaved() {
    Wait();
    m_commitPending = false;
    if (m_cycle) DropCycle(nullptr);
    m_cycleState = -1;
    m_nextLayer = -1;
    m_pending = false;
}

void CMangaAutoSave::DropCycle(CMangaEngine* page) {
    if (page && m_cycle && page == m_cycle->page && page->revision == m_cycle->stampedRevision)
        m_cycle->stamps.Restore(page);
    m_cycle.reset();
}

int CMangaAutoSave::Fail(CMangaEngine* page) {
    m_failed = true;
    DropCycle(page);
    m_nextLayer = -1;
    return AutoSaveFailed;
}

bool CMangaAutoSave::StartCycle(CMangaEngine* page, const std::filesystem::path& wqm, bool zlib) {
    std::filesystem::path real;
    if (!ResolveSaveTarget(wqm, &real)) return false;
    std::unique_ptr<TCycle> cycle(new (std::nothrow) TCycle(*page, real.parent_path(), zlib));
    if (!cycle || !cycle->folder.Made()) return false;
    // The page's own records (thumbnail, profiles, vector objects) go aside and follow the
    // blocks, as they follow them in the packer the steps once filled.
    const auto records = cycle->folder / "_tolvex_auto_save_records_";
    CPackerEncode packer;
    if (!packer.OpenWrite(records)) return false;
    std::string xml;
    std::vector<TDeferredBlock> blocks;
    CWQDSaveInfo document(zlib, nullptr);
    document.packer = &packer;
    document.xmlText = &xml;
    document.deferredBlocks = &blocks;
    if (!SaveWQDProject(page, records, records, &document)) return false;
    cycle->stampedRevision = page->revision;
    for (int i = 0; i < page->LayerCount(); ++i) cycle->layers.push_back(page->LayerAt(i));
    m_cycle = std::move(cycle);
    return packer.Save() && m_cycle->out.Begin(real, xml, records);
}

int CMangaAutoSave::WriteLayerPart(CMangaEngine* page) {
    TCycle& cycle = *m_cycle;
    // The part under compression is not ready: nothing to do on this tick.
    if (cycle.block.Busy()) return AutoSaveIdle;
    CMangaLayer* layer = page->LayerAt(m_nextLayer);
    if (cycle.block.Done()) {
        cycle.width = layer->Width();
        cycle.height = layer->Height();
        if (!cycle.block.Begin(cycle.out.Packer(), LayerBlockName(m_nextLayer), layer, &cycle.options))
            return Fail(page);
    }
    if (!cycle.block.WritePart(cycle.out.Packer())) return Fail(page);
    if (cycle.block.Done()) ++m_nextLayer;
    return AutoSaveLayer;
}

int CMangaAutoSave::EndCycle(CMangaEngine* page, const TAutoSaveFiles& files) {
    if (!m_cycle->out.CopyRecords() || !m_cycle->out.End()) return Fail(page);
    // The page is no longer read: syncing, checking and placing the file, the longest part for
    // a large page, runs off the window's thread. The recovery file only ever names a ".wqm"
    // that is complete.
    m_commitEnded = false;
    m_commitPending = true;
    const auto commit = [this, files, document = page->title] {
        m_committed = CommitCheckedWQM(m_cycle->out.File()) && ProcessDone(files.recovery, document);
        if (m_committed && files.landed) files.landed();
        m_commitEnded = true;
    };
    try {
        m_commit = std::thread(commit);
    } catch (const std::system_error&) {
        commit();
        return CommitResult(page);
    }
    return AutoSaveIdle;
}

int CMangaAutoSave::CommitResult(CMangaEngine* page) {
    Wait();
    m_commitPending = false;
    if (!m_committed) return Fail(page);
    m_cycle.reset();
    m_savedState = m_cycleState;
    m_pending = false;
    m_nextLayer = -1;
    m_pendingSince = m_lastInput = NTick();
    return AutoSaveFinished;
}

int CMangaAutoSave::Process(CMangaEngine* page, const CMangaUndo* undo, const TAutoSaveFiles& files,
                            bool zlib) {
    if (m_commitPending) return m_commitEnded ? CommitResult(page) : AutoSaveIdle;
    if (!NeedProcess(page, undo)) {
        if (m_cycleState < 0 && m_cycle) DropCycle(page);
        return AutoSaveIdle;
    }
    const int64_t counter = Revision(undo);
    if (counter != m_cycleState || !m_cycle || m_cycle->page != page) {
        DropCycle(page);
        if (!StartCycle(page, files.wqm, zlib)) return Fail(page);
        m_cycleState = counter;
        m_savedState = 0;
        m_nextLayer = 0;
        m_layerTime = 0;
        m_cycleStart = NTick();
        return AutoSaveStarted;
    }
    if (!m_cycle->Holds(*page, m_nextLayer)) {
        DropCycle(page);
        m_cycleState = -1;
        return AutoSaveIdle;
    }
    if (m_nextLayer < page->LayerCount()) {
        const uint32_t start = NTick();
        const int result = WriteLayerPart(page);
        m_layerTime += Since(start);
        return result;
    }
    return EndCycle(page, files);
}

bool CMangaAutoSave::ProcessDone(const std::filesystem::path& recoveryPath,
                                 const std::wstring& documentPath) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("Tolvex");
    root->SetAttribute("path", PathSetting(documentPath).c_str());
    document.InsertEndChild(root);
    const std::string text = PrintXml(document);
    CFileSeek file;
    if (!file.OpenWriteReplace(recoveryPath) || !file.Write(text.data(), int64_t(text.size()))) return false;
    file.Close();
    return !file.WriteError();
}

std::wstring CMangaAutoSave::Fullpath(const std::filesystem::path& recoveryPath) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(recoveryPath, ec);
    CFileSeek file;
    // A recovery file is a line of text; anything far larger is not one.
    if (ec || size > (1u << 20) || !file.OpenRead(recoveryPath)) return L"Untitled";
    std::string xml(size, '\0');
    tinyxml2::XMLDocument document;
    if ((size && !file.Read(xml.data(), int64_t(size))) ||
        document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return L"Untitled";
    const tinyxml2::XMLElement* root = document.FirstChildElement("Tolvex");
    return root ? PathFromSetting(Attribute(root, "path")) : L"Untitled";
}

} // namespace kiln
