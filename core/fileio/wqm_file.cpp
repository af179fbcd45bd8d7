/*
 * Reads, checks and joins the single-file form of a document. MergeWQMProject opens a staged
 * target and lets WriteWQMJoin fill it with header, XML and packer in that order; IsValidWQMFile
 * sets a file's real size against the lengths ReadWQDPack finds in its header.
 */
#include "core/fileio/wqm_file.h"

#include "core/base/file_seek.h"

#include <cstring>
#include <memory>
#include <new>

namespace kiln {

namespace {

constexpr char kMagic[8] = {'w', 'q', 'd', 'p', 'a', 'c', 'k', '\0'};
constexpr int64_t kChunk = 65536;

// Gives -1 on failure, through the overload that reports errors without throwing; callers must
// test for it before adding sizes.
int64_t FileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? -1 : int64_t(size);
}

} // namespace

void InitWQDPack(TWQDPack* pack) {
    *pack = TWQDPack();
    std::memcpy(pack->magic, kMagic, sizeof kMagic);
}

bool ReadWQDPack(const std::filesystem::path& path, TWQDPack* pack) {
    CFileSeek file;
    unsigned char bytes[kWQDPackSize];
    if (!file.OpenRead(path) || !file.Read(bytes, kWQDPackSize)) return false;
    // Built from single bytes, so the machine's own byte order does not matter: 2C 01 00 00 gives
    // 300.
    const auto word = [&](int at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    std::memcpy(pack->magic, bytes, 8);
    pack->reserved = word(8);
    pack->xmlLength = word(12);
    pack->packerLength = word(16);
    return true;
}

bool WriteWQMJoin(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                  CFileSeek& out) {
    const int64_t xmlSize = FileSize(xmlPath), packerSize = FileSize(packerPath);
    // The limit also keeps both sizes within 32 bits, which the casts in the header below rely on.
    if (xmlSize < 0 || packerSize < 0 || kWQDPackSize + xmlSize + packerSize >= kMaxWQMSize) return false;
    CFileSeek xml, packer;
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kChunk]);
    if (!buffer || !xml.OpenRead(xmlPath) || !packer.OpenRead(packerPath)) return false;
    TWQDPack pack;
    InitWQDPack(&pack);
    bool ok = out.Write(pack.magic, 8) && out.WriteDWORD(0) && out.WriteDWORD(uint32_t(xmlSize)) &&
              out.WriteDWORD(uint32_t(packerSize));
    ok = ok && CFileSeek::ReadAndWrite(&out, &xml, buffer.get(), kChunk, xmlSize);
    // The packer must follow the whole XML, since its place in the file is 20 + xmlLength.
    return ok && CFileSeek::ReadAndWrite(&out, &packer, buffer.get(), kChunk, packerSize);
}

bool MergeWQMProject(const std::filesystem::path& xmlPath, const std::filesystem::path& packerPath,
                     const std::filesystem::path& target) {
    CFileSeek out;
    // Without the commit the temporary is dropped and the old target stays.
    return out.OpenWriteReplace(target) && WriteWQMJoin(xmlPath, packerPath, out) && out.CloseStaged() &&
           out.CommitStaged();
}

bool IsValidWQMFile(const std::filesystem::path& path) {
    const int64_t size = FileSize(path);
    TWQDPack pack;
    // A file whose size cannot be read counts as -1 and fails the first test, before its header is
    // opened.
    if (size < kWQDPackSize || size >= kMaxWQMSize || !ReadWQDPack(path, &pack)) return false;
    return size == kWQDPackSize + int64_t(pack.xmlLength) + int64_t(pack.packerLength);
}

} // namespace kiln
