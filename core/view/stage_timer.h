#pragma once
// Times one stage of a repaint into the engine's timing table for the life of the object.
#include "core/base/manga_bench.h"

namespace kiln {

class CStageTimer {
public:
    explicit CStageTimer(int slot) : m_slot(slot) { MangaBench().Begin(slot); }
    ~CStageTimer() { MangaBench().End(m_slot); }
    CStageTimer(const CStageTimer&) = delete;
    CStageTimer& operator=(const CStageTimer&) = delete;

private:
    int m_slot;
};

} // namespace kiln
