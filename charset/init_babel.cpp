#include "charset/init_babel.h"

#include <array>
#include <mutex>
#include <utility>

namespace babel {
namespace {

// Half-width katakana followed by the voiced sound mark, and the full-width katakana they form.
constexpr std::array<std::pair<uint32_t, uint32_t>, 21> kVoicedKatakana{{
    {0x33, 0x2574}, {0x36, 0x252C}, {0x37, 0x252E}, {0x38, 0x2530}, {0x39, 0x2532}, {0x3A, 0x2534},
    {0x3B, 0x2536}, {0x3C, 0x2538}, {0x3D, 0x253A}, {0x3E, 0x253C}, {0x3F, 0x253E}, {0x40, 0x2540},
    {0x41, 0x2542}, {0x42, 0x2545}, {0x43, 0x2547}, {0x44, 0x2549}, {0x4A, 0x2550}, {0x4B, 0x2553},
    {0x4C, 0x2556}, {0x4D, 0x2559}, {0x4E, 0x255C},
}};

// Function-local statics, so the maps exist whenever init_babel() is first called.
bbl_code_map& voiced_map() {
    static bbl_code_map map;
    return map;
}

bbl_code_map& semi_voiced_map() {
    static bbl_code_map map;
    return map;
}

void fill_maps() {
    for (const auto& entry : kVoicedKatakana) voiced_map().insert(entry);
    // ﾊ ﾋ ﾌ ﾍ ﾎ with the semi-voiced mark give パ ピ プ ペ ポ, three JIS X 0208 cells apart.
    for (uint32_t i = 0; i < 5; ++i) semi_voiced_map().insert({74 + i, 9553 + 3 * i});
}

} // namespace

// A thread-safe once rather than a plain flag: settings may be written from more than one thread.
void init_babel() {
    static std::once_flag once;
    std::call_once(once, fill_maps);
}

namespace bbl_transmap {
const bbl_code_map& half_to_full_jis1() {
    return voiced_map();
}
const bbl_code_map& half_to_full_jis2() {
    return semi_voiced_map();
}
} // namespace bbl_transmap

} // namespace babel
