#pragma once
// Names in every script, and names that are no text at all: each place that takes a name from the
// artist is driven with all of them, and what lands on the disk must have exactly these bytes.
#include <string>
#include <vector>

namespace kiln::test {

struct TArtistName {
    const char* what;
    std::string bytes;
    // False for bytes that are no UTF-8: text stored inside a file (XML) cannot hold them.
    bool isText = true;
};

// 82 three-byte characters: the lock file of "<stem>.wqm" takes all 255 bytes a name may have.
inline std::string LongStem() {
    std::string stem;
    for (int i = 0; i < 82; ++i) stem += "\xE7\x94\xBB";
    return stem;
}

inline const std::vector<TArtistName>& ArtistNames() {
    static const std::vector<TArtistName> names = {
        {"ASCII", "page"},
        {"Japanese", "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA9\xB1"}, // 第一話
        {"Chinese", "\xE6\xBC\xAB\xE7\x94\xBB\xE7\xA8\xBF"},  // 漫画稿
        {"emoji", "\xF0\x9F\x8E\xA8"},
        {"combining accent", "cafe\xCC\x81"},
        {"spaces and quotes", "a \"b\" 'c'"},
        {"leading dash", "-p"},
        {"255 bytes", LongStem()},
        {"bytes FF FE", "\xFF\xFE", false},
    };
    return names;
}

} // namespace kiln::test
