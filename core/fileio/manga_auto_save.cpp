#include "core/fileio/manga_auto_save.h"

#include "core/base/file_seek.h"
#include "core/base/tick.h"
#include "core/base/xml_printer.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/document_values.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_save.h"

#include <new>
#include <string>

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

bool CMangaAutoSave::InitPacker(const std::filesystem::path& packerPath) {
    m_packer.reset(new (std::nothrow) CPackerEncode);
    return m_packer && m_packer->Open(packerPath);
}

int CMangaAutoSave::Fail() {
    m_failed = true;
    m_packer.reset();
    m_nextLayer = -1;
    return AutoSaveFailed;
}

int CMangaAutoSave::Process(CMangaEngine* page, const CMangaUndo* undo, const std::filesystem::path& xmlPath,
                            const std::filesystem::path& packerPath, bool zlib) {
    if (!NeedProcess(page, undo)) return AutoSaveIdle;
    const int64_t counter = Revision(undo);
    if (counter != m_cycleState) {
        if (!InitPacker(packerPath)) return Fail();
        m_cycleState = counter;
        m_savedState = 0;
        m_nextLayer = 0;
        m_layerTime = 0;
        m_cycleStart = NTick();
        return AutoSaveStarted;
    }
    if (!m_packer) return Fail();
    if (m_nextLayer < page->LayerCount()) {
        const uint32_t start = NTick();
        const CWQDSaveInfo options(zlib, nullptr);
        if (!SaveWQDLayerBinary(*m_packer, kLayoutTiles, LayerBlockName(m_nextLayer),
                                page->LayerAt(m_nextLayer), &options))
            return Fail();
        ++m_nextLayer;
        m_layerTime += Since(start);
        return AutoSaveLayer;
    }
    CWQDSaveInfo options(zlib, nullptr);
    options.packer = m_packer.get();
    options.writeBlocks = false;
    if (!SaveWQDProject(page, xmlPath, packerPath, &options)) return Fail();
    // A packer that could not be closed whole is no auto-save: the old pair stays.
    const bool closed = m_packer->Save();
    m_packer.reset();
    if (!closed) return Fail();
    m_cycleState = m_savedState = counter;
    m_pending = false;
    m_nextLayer = -1;
    m_pendingSince = m_lastInput = NTick();
    return AutoSaveFinished;
}

int CMangaAutoSave::Finish(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                           const std::filesystem::path& wqmPath, const std::filesystem::path& recoveryPath,
                           const std::wstring& documentPath) {
    // The recovery file only ever names a ".wqm" that is complete.
    if (!MergeWQM(xmlPath, packerPath, wqmPath) || !ProcessDone(recoveryPath, documentPath)) return Fail();
    return AutoSaveFinished;
}

bool CMangaAutoSave::MergeWQM(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                              const std::filesystem::path& wqmPath) {
    return JoinWQMInto(xmlPath, packerPath, wqmPath);
}

bool CMangaAutoSave::ProcessDone(const std::filesystem::path& recoveryPath,
                                 const std::wstring& documentPath) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("Tolvex");
    SetTextValue(root, "path", documentPath);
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
    return root ? ReadTextValue(root, "path") : L"Untitled";
}

} // namespace kiln
