#include "core/base/hand_over_receiver.h"

#include <algorithm>

namespace kiln {

CHandOverReceiver::TState CHandOverReceiver::Take(std::string_view piece) {
    if (m_state != TState::Waiting) return m_state;
    // One byte past the longest message is enough to know a sender sent too much.
    const size_t room = kHandOverHeaderBytes + kMaxHandOverBytes + 1 - m_bytes.size();
    m_bytes.append(piece.substr(0, std::min(room, piece.size())));
    if (m_bytes.size() < kHandOverHeaderBytes) return m_state;
    const uint32_t count = HandOverCount(m_bytes);
    if (count > kMaxHandOverBytes || m_bytes.size() > kHandOverHeaderBytes + count) {
        m_fault = count > kMaxHandOverBytes ? THandOverFault::CountTooLarge : THandOverFault::WrongLength;
        m_bytes.clear();
        return m_state = TState::Refused;
    }
    if (m_bytes.size() == kHandOverHeaderBytes + count) m_state = TState::Whole;
    return m_state;
}

} // namespace kiln
