#pragma once
// The ".wqm" file, the single-file form of a document: a 20-byte header (the magic "wqdpack"
// and a NUL, a reserved 0, the XML length L and the packer length P, unsigned 32-bit little
// endian), then the document XML and the packer container byte for byte as the ".wqd"/".wqdbin"
// pair holds them. A whole file is exactly 20 + L + P bytes and stays below 2 GiB.
#include "core/base/file_seek.h"

#include <cstdint>
#include <filesystem>

namespace kiln {

constexpr int kWQDPackSize = 20;
// Sizes and offsets inside a ".wqm" are signed 32-bit in the files other programs wrote.
constexpr int64_t kMaxWQMSize = int64_t(1) << 31;

struct TWQDPack {
    char magic[8] = {};
    uint32_t reserved = 0;
    uint32_t xmlLength = 0;
    uint32_t packerLength = 0;
};

// The magic and three zeros.
void InitWQDPack(TWQDPack* pack);
// The header of the file at path; false when it cannot be read.
bool ReadWQDPack(const std::filesystem::path& path, TWQDPack* pack);

// Writes the header, the XML file and the packer file into out, a stream open for writing.
// False, writing nothing, when the joined file would reach 2 GiB; false when a read or write
// failed.
bool WriteWQMJoin(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                  CFileSeek& out);
// The same into target, which is replaced only when the whole file was written.
bool MergeWQMProject(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                     const std::filesystem::path& target);

// The plain check: the file is exactly as long as its header says (summed in 64 bits, so no
// lengths can wrap around to the file's size). The magic is not looked at.
bool IsValidWQMFile(const std::filesystem::path& path);

} // namespace kiln
