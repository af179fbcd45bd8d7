#include "core/text/language_index.h"

#include <atomic>

namespace kiln {

namespace {
// Written once before the windows exist; atomic so that a worker naming a layer reads it cleanly.
std::atomic<int> gLanguage{kLanguageJapanese};
} // namespace

int SLocale() {
    return gLanguage.load(std::memory_order_relaxed);
}

void SetSLocale(int index) {
    gLanguage.store(index, std::memory_order_relaxed);
}

} // namespace kiln
