#pragma once
// A path in the temporary folder that no other benchmark process uses, so runs side by side
// never write, read or remove each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kiln::bench {

// stem-<process id><extension>, e.g. TempPath("kiln-bench", ".wqm").
inline std::filesystem::path TempPath(std::string_view stem, std::string_view extension = {}) {
    return std::filesystem::temp_directory_path() /
           (std::string(stem) + "-" + std::to_string(::getpid()) + std::string(extension));
}

} // namespace kiln::bench
