#pragma once
// The message a later start of the program hands to the running one over the single-instance
// socket: the data word 0x48064806, the byte count and the path as UTF-16 little-endian text,
// both numbers 32-bit little-endian. The path is the program's wide path text (see
// path_text.h): a surrogate pair stands for one character beyond the basic plane, and a lone
// low surrogate U+DC80..U+DCFF for a byte of the path that is not text, so that any name
// reaches the running program with its bytes. An empty path asks it only to come forward.
//
// Anyone of the user's processes can write to the socket, so the reader trusts nothing: each
// fault has its own answer for the debug log, and a path is only opened when it names a file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiln {

constexpr uint32_t kHandOverWord = 0x48064806u;
constexpr size_t kHandOverHeaderBytes = 8;
// Longer than any path a file system takes; a bigger count is not a hand-over.
constexpr uint32_t kMaxHandOverBytes = 65536;

std::string EncodeHandOver(std::wstring_view path);

enum class THandOverFault {
    None,
    Short,     // fewer bytes than the header
    OtherWord, // not the program's data word
    OddCount,  // half a UTF-16 unit
    CountTooLarge,
    WrongLength, // the bytes after the header are not as many as the count says
    NotUtf16,    // a surrogate without its partner that stands for no byte
};
// The path up to its first NUL, as a C string would end, and None; else the fault and the path
// untouched.
THandOverFault DecodeHandOver(std::string_view message, std::wstring* path);
// The byte count a message's header announces; 0 while fewer bytes than the header are there.
uint32_t HandOverCount(std::string_view message);

enum class THandOverPathFault {
    None,
    Relative,
    NotAFile, // a folder, a device, a pipe or a socket
    Empty,    // no picture is empty, and the system's own files (/proc) read as if they were
};
// Whether a handed path may go on to the open road. A missing file goes on: the open road tells
// the artist that it does not exist.
THandOverPathFault CheckHandOverPath(const std::wstring& path);

// One line for the debug log: why a message or its path was dropped.
std::wstring HandOverFaultText(THandOverFault fault);
std::wstring HandOverPathFaultText(THandOverPathFault fault);

} // namespace kiln
