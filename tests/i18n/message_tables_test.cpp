/*
 * Compares the message tables, each a function from an id to a text in the current language, with
 * quoted texts read from outside the code. A map from table name to function ties the quotes to
 * the tables. The tests cover the wording, the ids that must be empty, language indexes that do
 * not exist, texts two tables have in common and the filling of page numbers. The tables depend on
 * the global language and parameters, so these are set before each lookup and reset around each
 * test.
 */
#include "app/i18n/message_tables.h"

#include "core/text/language_index.h"
#include "core/text/message_parameters.h"
#include "text/quoted_texts.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace kiln {
namespace {

using Table = std::wstring (*)(int);

// Built on first use and kept for the run. A key must be spelled as in the quoted texts: a quote
// for an unknown table stops the word for word test, and a table here without a quote makes its
// final count differ.
const std::map<std::string, Table>& Tables() {
    static const std::map<std::string, Table> tables{
        {"MainStr", MainStr},
        {"ChildStr", ChildStr},
        {"LayerStr", LayerStr},
        {"ControlStr", ControlStr},
        {"ToolbarStr", ToolbarStr},
        {"PaletteStr", PaletteStr},
        {"ObjectStr", ObjectStr},
        {"Object3DStr", Object3DStr},
        {"ObjectComicStr", ObjectComicStr},
        {"AlignStr", AlignStr},
        {"BrushStr", BrushStr},
        {"BrushControlStr", BrushControlStr},
        {"BrushDesignStr", BrushDesignStr},
        {"EnvStr", EnvStr},
        {"FilterBalanceStr", FilterBalanceStr},
        {"FilterLevelStr", FilterLevelStr},
        {"FilterMosaicStr", FilterMosaicStr},
        {"PrintOutStr", PrintOutStr},
        {"ProjectStr", ProjectStr},
        {"NewStr", NewStr},
        {"NewProjectStr", NewProjectStr},
        {"ObjectTextStr", ObjectTextStr},
        {"DitherStr", DitherStr},
        {"LayerHalftoneStr", LayerHalftoneStr},
        {"LayerPropertyStr", LayerPropertyStr},
        {"RasterizeOptionStr", RasterizeOptionStr},
        {"ProjectDeleteStr", ProjectDeleteStr},
        {"ProjectExportStr", ProjectExportStr},
        {"ProjectWebStr", ProjectWebStr},
        {"PSDOptionStr", PSDOptionStr},
        {"SelectBorderStr", SelectBorderStr},
        {"ShortcutStr", ShortcutStr},
        {"ShortcutInputStr", ShortcutInputStr},
        {"TextureNameStr", TextureNameStr},
        {"ColorManagementStr", ColorManagementStr},
        {"WagaraStr", WagaraStr},
        {"ShortcutMenuStr", ShortcutMenuStr},
    };
    return tables;
}

class MessageTablesTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SetSLocale(kLanguageJapanese);
        for (int n = 0; n < 3; ++n) SParam(n, L"");
    }
};

// Every table's ids, read from the quoted English texts, which cover each id of each table.
std::map<std::string, std::set<int>> QuotedIds(const std::vector<QuotedText>& texts) {
    std::map<std::string, std::set<int>> ids;
    for (const QuotedText& quoted : texts) {
        // S has no entry in Tables(), so letting it through would make the lookup with at() throw
        // in the test that walks these ids.
        if (quoted.table != "S" && quoted.language == kLanguageEnglish) ids[quoted.table].insert(quoted.id);
    }
    return ids;
}

TEST_F(MessageTablesTest, EveryQuotedTextWordForWord) {
    // ProjectDeleteStr fills its own markers; parameters holding their markers leave them.
    SParam(0, L"%0");
    SParam(1, L"%1");
    SParam(2, L"%2");
    // Notes each table met, because the loop goes by quotes and would pass over a table that has
    // none.
    std::set<std::string> seen;
    for (const QuotedText& quoted : ReadQuotedTexts()) {
        if (quoted.table == "S") continue;
        const auto table = Tables().find(quoted.table);
        // Has to end the test on a miss, since the iterator is used right below.
        ASSERT_NE(table, Tables().end()) << quoted.table;
        SetSLocale(quoted.language);
        EXPECT_EQ(table->second(quoted.id), quoted.text)
            << quoted.table << " id " << quoted.id << " language " << quoted.language;
        seen.insert(quoted.table);
    }
    EXPECT_EQ(seen.size(), Tables().size()) << "every table has quoted texts";
}

TEST_F(MessageTablesTest, IdsOutsideEachTableAreEmptyAndInsideNeverEmpty) {
    const std::vector<QuotedText> texts = ReadQuotedTexts();
    // Holds each combination of table, id and language that has a quote; a text outside it has no
    // quoted wording to be compared with.
    std::set<std::tuple<std::string, int, int>> quoted;
    for (const QuotedText& text : texts) quoted.insert({text.table, text.id, text.language});
    for (const auto& [name, ids] : QuotedIds(texts)) {
        const Table table = Tables().at(name);
        for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
            SetSLocale(language);
            // Runs from two below zero to three past the highest quoted id, gaps included: with a
            // highest id of 5 it asks for -2 to 8. The set is sorted, so rbegin is the highest id,
            // and it has at least one entry because QuotedIds creates a set only when it inserts
            // an id.
            for (int id = -2; id <= *ids.rbegin() + 3; ++id) {
                EXPECT_EQ(table(id).empty(), !ids.contains(id))
                    << name << " id " << id << " language " << language;
            }
        }
        // Our own translations of texts given only in English must not be the English text.
        for (int id : ids) {
            for (int language : {kLanguageJapanese, kLanguageChinese}) {
                // Quoted translations are left to the word for word test, which also accepts one
                // that equals the English.
                if (quoted.contains({name, id, language})) continue;
                SetSLocale(language);
                // Fetched before the switch to English, because the table looks at the language on
                // each call.
                const std::wstring translated = table(id);
                SetSLocale(kLanguageEnglish);
                EXPECT_NE(translated, table(id)) << name << " id " << id << " language " << language;
            }
        }
    }
}

// Each table holds the ids it has always held and no more: past them, and in its gaps, an id is
// empty in every language (the program's own texts have a table of their own).
TEST_F(MessageTablesTest, IdsPastEachTablesOwnAreEmpty) {
    // These ids are written out here and not derived from the quotes. A text added to a table
    // together with its quote satisfies the test above but still fails here if its id is on this
    // list.
    const struct {
        Table table;
        const char* name;
        std::vector<int> empty;
    } tables[] = {
        {MainStr, "MainStr", {66, 67, 68, 69, 70}},   {ObjectStr, "ObjectStr", {6, 7, 8, 9, 10, 11, 12}},
        {BrushStr, "BrushStr", {26, 27, 28, 29, 41}}, {NewProjectStr, "NewProjectStr", {8, 9, 10}},
        {ChildStr, "ChildStr", {7, 8, 9, 43}},
    };
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        SetSLocale(language);
        for (const auto& t : tables)
            for (int id : t.empty)
                EXPECT_EQ(t.table(id), L"") << t.name << " id " << id << " language " << language;
    }
}

TEST_F(MessageTablesTest, NoLanguageStandsInForAnother) {
    // Any index but 0, 1 and 2 gives the empty text, Japanese included.
    for (int language : {3, -1, 100}) {
        SetSLocale(language);
        for (const auto& [name, table] : Tables()) {
            // One fixed range serves all the tables; an id past the end of a shorter table has to
            // be empty anyway.
            for (int id = 0; id <= 66; ++id) EXPECT_EQ(table(id), L"") << name << " " << id;
        }
    }
}

TEST_F(MessageTablesTest, TablesThatShareTexts) {
    // Two places that must give the same text. Both may lie in one table, as ChildStr 10 and 20
    // do.
    struct Shared {
        Table a;
        int idA;
        Table b;
        int idB;
    };
    const Shared shared[] = {
        {ChildStr, 10, ChildStr, 20},
        {LayerPropertyStr, 0, LayerHalftoneStr, 0},
        {LayerPropertyStr, 1, LayerHalftoneStr, 1},
        {LayerPropertyStr, 2, LayerHalftoneStr, 2},
        {RasterizeOptionStr, 0, ProjectWebStr, 0},
        {RasterizeOptionStr, 1, PSDOptionStr, 1},
        {ObjectComicStr, 0, MainStr, 14},
        {ObjectComicStr, 3, MainStr, 17},
    };
    for (int language : {kLanguageJapanese, kLanguageEnglish, kLanguageChinese}) {
        SetSLocale(language);
        for (const Shared& s : shared) {
            // Two empty texts would be equal as well, so the pair counts only if there is a text.
            EXPECT_FALSE(s.a(s.idA).empty());
            EXPECT_EQ(s.a(s.idA), s.b(s.idB)) << s.idA << " " << language;
        }
    }
}

TEST_F(MessageTablesTest, ProjectDeleteStrFillsPageNumbers) {
    SetSLocale(kLanguageEnglish);
    SParam(0, L"5");
    EXPECT_EQ(ProjectDeleteStr(0), L"Delete Page (Only p.5)");
    SParam(0, L"3");
    // Id 1 names a range and takes both parameters: 3 goes into the first marker and 7 into the
    // second. Id 2 has no marker and ignores them.
    SParam(1, L"7");
    EXPECT_EQ(ProjectDeleteStr(1), L"Delete Pages (From p.3 to p.7)");
    EXPECT_EQ(ProjectDeleteStr(2), L"Uncreated");
    SetSLocale(kLanguageChinese);
    // The parameters are still 3 and 7 from the English case; only the language has changed.
    EXPECT_EQ(ProjectDeleteStr(1), L"删除页 (从 3p 到 7p)");
    SetSLocale(kLanguageJapanese);
    // Id 0 takes parameter 0 alone, so the 7 left in parameter 1 does not show.
    EXPECT_EQ(ProjectDeleteStr(0), L"削除対象 (3p のみ)");
}

TEST_F(MessageTablesTest, OtherTablesKeepTheirMarkers) {
    SParam(0, L"Ink");
    SetSLocale(kLanguageEnglish);
    // Parameter 0 is set to Ink, yet the table itself gives the text with its marker, unlike
    // ProjectDeleteStr.
    EXPECT_EQ(LayerStr(0), L"Convert %0 to 1bpp layer?");
}

} // namespace
} // namespace kiln
