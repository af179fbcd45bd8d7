#pragma once
// On Linux a path is bytes. The program keeps the bytes it was given (command line, file dialog,
// drop, hand-over, settings file, recent lists) and holds them, as all its text, in wide text:
// valid UTF-8 as its characters, and each byte that begins no valid UTF-8 character as one code
// point U+DC80..U+DCFF (half a surrogate pair, which valid text never holds alone), so that the
// same bytes go back to the disk. A window shows such a byte as the replacement character; the
// disk never sees the replacement in its place.
//
// These are the only conversions between wide text and paths. They never go through the C++
// locale (the classic "C" locale whatever LANG says, under which every other character throws)
// and never throw.
#include <filesystem>
#include <string>
#include <string_view>

namespace kiln {

// Lossless both ways for any bytes; valid text gives its own characters.
std::wstring PathBytesText(std::string_view bytes);
// Each escape gives its byte back, every other character its UTF-8; a surrogate that is not an
// escape becomes U+FFFD. A path ends at its first NUL, as the system reads it.
std::string PathTextBytes(std::wstring_view text);

inline std::filesystem::path WidePath(std::wstring_view text) {
    return std::filesystem::path(PathTextBytes(text));
}
inline std::wstring PathText(const std::filesystem::path& path) {
    return PathBytesText(path.native());
}

// The text of the path the bytes name, made absolute against the working folder (the name a
// command line gives); the bytes as they are when the working folder cannot be asked.
std::wstring AbsolutePathText(std::string_view bytes);

// Whether the path's bytes are valid UTF-8 (it holds no escape).
bool IsPathTextValid(std::wstring_view text);
// What a window shows of the path: every escape as U+FFFD.
std::wstring PathDisplayText(std::wstring_view text);

// A path in a settings file, which holds UTF-8 text: a path of valid text as itself, an
// absolute one with other bytes as a "file://" URL whose bytes outside printable ASCII are
// percent-encoded. PathFromSetting reads both (no absolute path starts with "file:").
std::string PathSetting(std::wstring_view path);
std::wstring PathFromSetting(std::string_view text);

// The bytes of a local "file:" URL (no host or "localhost"; percent escapes decoded). False for
// another scheme, another host, a malformed escape or a path that is not absolute.
bool FileUrlBytes(std::string_view url, std::string* bytes);

} // namespace kiln
