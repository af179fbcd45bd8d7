// Feeds arbitrary bytes to the reader of the message a later start hands to the running program,
// first through the socket's receiver in pieces (the last byte seeds their sizes), then whole:
// every message it takes must give back the same path when sent again, hold no more characters
// than its units, and name bytes that the program's wide text keeps.
#include "core/base/hand_over_message.h"
#include "core/base/hand_over_receiver.h"
#include "core/base/path_text.h"

#include <cstdlib>
#include <string_view>

using namespace kiln;

namespace {

// A receiver takes exactly one message's bytes or refuses; what it keeps never passes the limit.
void Receive(std::string_view bytes, unsigned seed) {
    CHandOverReceiver receiver;
    CHandOverReceiver::TState state = CHandOverReceiver::TState::Waiting;
    for (size_t at = 0; at < bytes.size() && state == CHandOverReceiver::TState::Waiting;) {
        seed = seed * 1103515245u + 12345u;
        const size_t piece = 1 + (seed >> 16) % 97;
        state = receiver.Take(bytes.substr(at, piece));
        at += piece;
    }
    if (receiver.Message().size() > kHandOverHeaderBytes + kMaxHandOverBytes) std::abort();
    if (state == CHandOverReceiver::TState::Whole &&
        receiver.Message().size() != kHandOverHeaderBytes + HandOverCount(receiver.Message()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    Receive(message, size ? data[size - 1] : 0);
    std::wstring path;
    if (DecodeHandOver(message, &path) != THandOverFault::None) return 0;
    if (path.size() * 2 > size) std::abort();
    std::wstring again;
    if (DecodeHandOver(EncodeHandOver(path), &again) != THandOverFault::None || again != path) std::abort();
    // The bytes the path names survive the program's wide text.
    const std::string bytes = PathTextBytes(path);
    if (PathTextBytes(PathBytesText(bytes)) != bytes) std::abort();
    return 0;
}
