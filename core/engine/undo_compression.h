#pragma once
// The compression of an undo record's raw tiles on a thread of its own, in the batch class
// (core/base/thread_priority.h), so that it never preempts the pen, the window or the display
// server; not at the lowest priority, for the window waits for its step under way whenever it
// takes the record back. The thread only reads the record's raw copies and writes their compressed
// copies apart; the record's owner may restore from the record meanwhile, and hands the writings
// back to their copies (HandBack) before it changes, gives out or drops the record.
#include "core/engine/manga_undo_data.h"
#include "core/engine/tile_packer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

namespace kiln {

class CUndoCompression {
public:
    // Starts compressing every raw copy of the record and of its layer snapshots; done is called
    // on the thread once every copy is written. Null when the record holds nothing raw or no
    // thread can be started.
    static std::unique_ptr<CUndoCompression> Start(TUndoData& record, std::function<void()> done);
    // Hands the writings back.
    ~CUndoCompression();
    CUndoCompression(const CUndoCompression&) = delete;
    CUndoCompression& operator=(const CUndoCompression&) = delete;

    // Every copy is written: HandBack makes each compressed one the copy.
    bool Done() const { return m_done.load(std::memory_order_acquire); }
    // Ends the thread, waiting at most for the few tiles under way, and gives each copy its
    // writing: a whole one becomes the copy, a part one waits for the copy's CompressRawTiles.
    // done is not called after this returns. False when memory ran out for a copy, which then
    // stays raw. Once only; on the owner's thread.
    bool HandBack();

private:
    // One raw copy of the record and the compressed copy being written for it.
    struct TCopy {
        std::variant<CTilePacker32*, CTilePacker8*, CTilePacker1*> packer;
        TPackedWritingPtr writing;
    };

    CUndoCompression() = default;
    void Run(const std::function<void()>& done);

    std::vector<TCopy> m_copies;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    bool m_failed = false;
    bool m_handedBack = false;
    std::thread m_thread;
};

} // namespace kiln
