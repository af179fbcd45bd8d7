#include "core/engine/undo_compression.h"

#include "core/base/thread_priority.h"
#include "core/engine/manga_layer_packed.h"

#include <system_error>
#include <type_traits>
#include <utility>

namespace kiln {

namespace {

// The tiles the thread writes at a time: few enough to be packed on the thread itself, not on
// the worker pool (which the pen uses), and for an owner taking the record back to wait about a
// millisecond (the first step also reserves the whole compressed copy).
constexpr size_t kTilesPerStep = 4;

} // namespace

std::unique_ptr<CUndoCompression> CUndoCompression::Start(TUndoData& record, std::function<void()> done) {
    std::unique_ptr<CUndoCompression> job(new CUndoCompression);
    const auto add = [&](auto& packer) {
        if (!packer || !packer->HoldsRawTiles()) return;
        // The part CompressRawTiles wrote (a push's or an earlier job's) is gone on with.
        job->m_copies.push_back({packer.get(), packer->TakeWriting()});
    };
    add(record.m_packed32);
    add(record.m_packed8);
    add(record.m_packed1);
    for (CMangaLayerPacked* layer : {record.m_layerPacked.get(), record.m_layerPacked2.get()}) {
        if (!layer) continue;
        add(layer->m_packed32);
        add(layer->m_packed8);
        add(layer->m_packed1);
    }
    if (job->m_copies.empty()) return nullptr;
    try {
        job->m_thread = std::thread([raw = job.get(), done = std::move(done)] { raw->Run(done); });
    } catch (const std::system_error&) {
        job->HandBack();
        return nullptr;
    }
    return job;
}

CUndoCompression::~CUndoCompression() {
    HandBack();
}

void CUndoCompression::Run(const std::function<void()>& done) {
    BatchThreadPriority();
    for (TCopy& copy : m_copies) {
        const bool written = std::visit(
            [&](const auto* packer) {
                using Tile = typename std::remove_pointer_t<std::decay_t<decltype(packer)>>::TileType;
                while (!PackedWritingWhole(copy.writing)) {
                    if (m_stop.load(std::memory_order_relaxed)) return true;
                    if (!packer->CompressRawTilesApart(copy.writing, kTilesPerStep * Tile::kTileBytes))
                        return false;
                }
                return true;
            },
            copy.packer);
        if (!written) m_failed = true;
        if (m_stop.load(std::memory_order_relaxed)) return;
    }
    m_done.store(true, std::memory_order_release);
    if (done) done();
}

bool CUndoCompression::HandBack() {
    if (m_handedBack) return !m_failed;
    m_handedBack = true;
    m_stop.store(true, std::memory_order_relaxed);
    if (m_thread.joinable()) m_thread.join();
    bool kept = !m_failed;
    for (TCopy& copy : m_copies)
        kept = std::visit([&](auto* packer) { return packer->KeepWriting(std::move(copy.writing)); },
                          copy.packer) &&
               kept;
    return kept;
}

} // namespace kiln
