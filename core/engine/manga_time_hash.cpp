/*
 * Makes and checks salted stamp digests by recomputing them, so a changed salt would reject hashes
 * already stored.
 */
#include "core/engine/manga_time_hash.h"

#include "core/base/md5.h"

namespace kiln {

namespace {
constexpr char kSalt[] = "vbqxe_wyjtsf";
} // namespace

std::string MangaTimeHash(const std::string& text) {
    return MD5Hash(text + kSalt);
}

bool MangaTimeHashCorrect(const std::string& text, const std::string& hash) {
    return hash == MangaTimeHash(text);
}

} // namespace kiln
