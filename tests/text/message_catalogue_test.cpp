/*
 * Checks the message catalogue against the quoted texts of the fixture file and checks how S picks
 * and fills an entry. S_JPN, S_EN and S_CH each read one language's table directly, while S goes
 * by the shared language index and puts the stored parameters in place of the markers %0 to %2.
 * Both pieces of state outlive a call, so each test sets what it needs before calling S, and the
 * fixture resets them before and after.
 */
#include "core/text/message_catalogue.h"

#include "core/text/language_index.h"
#include "core/text/message_parameters.h"
#include "text/quoted_texts.h"

#include <climits>
#include <gtest/gtest.h>
#include <set>

namespace kiln {
namespace {

class MessageCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { SetLanguageAndParameters(kLanguageJapanese, L"", L"", L""); }
    void TearDown() override { SetLanguageAndParameters(kLanguageJapanese, L"", L"", L""); }

    // Sets everything S depends on in one go, so that no parameter from an earlier step slips into
    // a text.
    static void SetLanguageAndParameters(int language, std::wstring p0, std::wstring p1, std::wstring p2) {
        SetSLocale(language);
        SParam(0, std::move(p0));
        SParam(1, std::move(p1));
        SParam(2, std::move(p2));
    }
};

// Reads an entry without touching the shared index and with its markers unfilled. Here any index
// other than Japanese or English reads the Chinese table, whereas S falls back to Japanese, so
// callers must pass 0 to 2.
std::wstring RawEntry(TMangaString id, int language) {
    switch (language) {
    case kLanguageJapanese:
        return S_JPN(id);
    case kLanguageEnglish:
        return S_EN(id);
    default:
        return S_CH(id);
    }
}

// The quoted texts for the catalogue, and which (id, language) pairs they give.
std::vector<QuotedText> CatalogueTexts() {
    std::vector<QuotedText> texts;
    for (QuotedText& quoted : ReadQuotedTexts()) {
        // Rows of other message tables are left out, as their ids count within their own table and
        // would hit unrelated entries here.
        if (quoted.table == "S") texts.push_back(std::move(quoted));
    }
    return texts;
}

TEST_F(MessageCatalogueTest, EveryQuotedTextWordForWord) {
    // Parameters holding their own markers leave every text as it stands, so S itself is checked
    // on each text too, language choice included.
    SetLanguageAndParameters(kLanguageJapanese, L"%0", L"%1", L"%2");
    std::set<int> englishIds;
    for (const QuotedText& quoted : CatalogueTexts()) {
        const auto id = static_cast<TMangaString>(quoted.id);
        EXPECT_EQ(RawEntry(id, quoted.language), quoted.text)
            << "id " << quoted.id << " language " << quoted.language;
        // Changing the language leaves the parameters alone, so the markers set above still
        // replace themselves.
        SetSLocale(quoted.language);
        EXPECT_EQ(S(id), quoted.text) << "id " << quoted.id << " language " << quoted.language;
        // A set counts an id once even if it is quoted twice, so the size check below cannot be
        // met by repeats standing in for a missing id.
        if (quoted.language == kLanguageEnglish) englishIds.insert(quoted.id);
    }
    EXPECT_EQ(englishIds.size(), static_cast<size_t>(kMangaStringCount)) << "every English text is quoted";
}

TEST_F(MessageCatalogueTest, EveryIdHasItsOwnTranslationInEachLanguage) {
    // Pairs whose wording the fixture fixes. Those may equal the English text, for the first test
    // already holds them to their quoted wording.
    std::set<std::pair<int, int>> quoted;
    for (const QuotedText& text : CatalogueTexts()) quoted.insert({text.id, text.language});
    for (int i = 0; i < kMangaStringCount; ++i) {
        const auto id = static_cast<TMangaString>(i);
        for (int language : {kLanguageJapanese, kLanguageChinese}) {
            EXPECT_FALSE(RawEntry(id, language).empty()) << i;
            // Where we translated, the English text must not have slipped through.
            if (!quoted.contains({i, language})) {
                EXPECT_NE(RawEntry(id, language), S_EN(id)) << i;
            }
        }
    }
}

TEST_F(MessageCatalogueTest, IdsOutsideTheCatalogueAreEmptyInEveryLanguage) {
    for (int language : {0, 1, 2, 3}) {
        SetSLocale(language);
        // The catalogue ends at 123: the program's own texts are asked for elsewhere.
        for (int i : {-1, 124, 125, 126, kMangaStringCount, 1000, INT_MIN, INT_MAX}) {
            const auto id = static_cast<TMangaString>(i);
            EXPECT_EQ(S(id), L"") << i;
            // RawEntry knows three languages, so index 3 wraps to 0 and reads Japanese, the same
            // table S falls back to for 3.
            EXPECT_EQ(RawEntry(id, language % 3), L"") << i;
        }
    }
}

TEST_F(MessageCatalogueTest, AnyOtherLanguageIndexGivesJapanese) {
    for (int language : {3, -1, 7, INT_MAX}) {
        // S_JPN returns its text with the markers still in it. Parameters equal to their own
        // markers make the filled text from S comparable with it.
        SetLanguageAndParameters(language, L"%0", L"%1", L"%2");
        for (int i = 0; i < kMangaStringCount; ++i) {
            const auto id = static_cast<TMangaString>(i);
            EXPECT_EQ(S(id), S_JPN(id)) << "language " << language << " id " << i;
        }
    }
}

TEST_F(MessageCatalogueTest, SharedEntries) {
    struct Pair {
        TMangaString a, b;
        bool chineseShared;
    };
    for (const Pair& pair : {Pair{MsgRange, MsgRulerRange, true}, Pair{MsgDegree, MsgAngleUnit, true},
                             Pair{MsgPerspective3D, MsgSnapPerspective3D, true},
                             Pair{MsgMask, MsgModeMask, false}, Pair{MsgStencil, MsgModeStencil, false}}) {
        EXPECT_EQ(S_JPN(pair.a), S_JPN(pair.b)) << pair.a;
        EXPECT_EQ(S_EN(pair.a), S_EN(pair.b)) << pair.a;
        // Comparing the equality with a flag also guards the differences: the mask and stencil
        // pairs share Japanese and English texts but must stay apart in Chinese, so merging their
        // entries would fail here.
        EXPECT_EQ(S_CH(pair.a) == S_CH(pair.b), pair.chineseShared) << pair.a;
    }
}

TEST_F(MessageCatalogueTest, CopyNameInEachLanguage) {
    struct Case {
        int language;
        std::wstring parameter, expected;
    };
    // The parameter is the English word in the first three rows, so only the text around it
    // changes with the language. The marker ends the English text and begins the other two.
    for (const Case& c : {Case{kLanguageEnglish, S_EN(MsgLayer), L"Copy of Layer"},
                          Case{kLanguageChinese, S_EN(MsgLayer), L"Layer 副本"},
                          Case{kLanguageJapanese, S_EN(MsgLayer), L"Layerのコピー"},
                          // Without a stored parameter the marker goes and the blank before it stays.
                          Case{kLanguageEnglish, L"", L"Copy of "}}) {
        SetLanguageAndParameters(c.language, c.parameter, L"", L"");
        EXPECT_EQ(S(MsgCopyOf), c.expected) << c.language;
    }
}

TEST_F(MessageCatalogueTest, ParameterKeepsItsValueUntilTheNextStore) {
    SetLanguageAndParameters(kLanguageEnglish, L"12", L"", L"");
    EXPECT_EQ(S(MsgSecondsElapsed), L"12 seconds elapsed");
    // Filling a text does not use the parameter up: one store of 12 serves both messages, until
    // the next SParam(0, ...) replaces it.
    EXPECT_EQ(S(MsgSecondsRemaining), L"Remaining 12 seconds");
    SParam(0, L"3");
    EXPECT_EQ(S(MsgSecondsElapsed), L"3 seconds elapsed");
}

} // namespace
} // namespace kiln
