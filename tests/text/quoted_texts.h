#pragma once
// Reader of tests/data/messages/quoted_texts.txt: the texts the program must show word for word,
// kept apart from the tables in the code so that the two check each other.
#include "core/base/text_convert.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kiln {

struct QuotedText {
    std::string table; // "S" for the engine catalogue, else the message table's name
    int id = 0;
    int language = 0; // the language index: 0 Japanese, 1 English, 2 Chinese
    std::wstring text;
};

inline std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline std::vector<QuotedText> ReadQuotedTexts() {
    std::vector<QuotedText> texts;
    std::ifstream file(TOLVEX_TEST_DATA "/messages/quoted_texts.txt");
    EXPECT_TRUE(file) << "fixture missing";
    const std::vector<std::string> languages{"ja", "en", "zh"};
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        const std::vector<std::string> fields = Split(line.substr(0, open), " ");
        if (open == std::string::npos || close == open || fields.size() != 3) {
            ADD_FAILURE() << "malformed fixture line: " << line;
            continue;
        }
        QuotedText quoted;
        quoted.table = fields[0];
        quoted.id = std::stoi(fields[1]);
        quoted.language =
            static_cast<int>(std::find(languages.begin(), languages.end(), fields[2]) - languages.begin());
        EXPECT_LT(quoted.language, 3) << line;
        quoted.text = utf8_to_unicode(Unescaped(line.substr(open + 1, close - open - 1)));
        texts.push_back(std::move(quoted));
    }
    return texts;
}

} // namespace kiln
