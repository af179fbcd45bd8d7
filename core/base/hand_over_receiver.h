#pragma once
// What one connection to the single-instance socket has sent, as it arrives in pieces of any
// size. Any process of the user can connect, so nothing past one message's limit is kept and a
// sender that claims or sends more than a hand-over holds is refused as soon as it shows.
#include "core/base/hand_over_message.h"

#include <string>
#include <string_view>

namespace kiln {

class CHandOverReceiver {
public:
    enum class TState { Waiting, Whole, Refused };

    // Appends a piece. Whole: Message() is the header and exactly the bytes its count announces,
    // for DecodeHandOver. Refused: Fault() says why (CountTooLarge or WrongLength). Once whole or
    // refused, later pieces change nothing.
    TState Take(std::string_view piece);
    const std::string& Message() const { return m_bytes; }
    THandOverFault Fault() const { return m_fault; }

private:
    std::string m_bytes;
    TState m_state = TState::Waiting;
    THandOverFault m_fault = THandOverFault::None;
};

} // namespace kiln
