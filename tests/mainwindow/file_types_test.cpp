// The extensions the program opens and saves and the open dialogs' filters.
#include "app/document/doc_save.h"
#include "app/i18n/message_tables.h"
#include "app/mainwindow/open/file_types.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

// Pins down which extensions can be opened and saved, and what the file dialogs offer for them. A
// filter starts as one string of labels and patterns in turn, parted by bars, and QtNameFilters
// turns each pair into one entry of Qt's list. The position in that list is what the stored filter
// index refers to, counted there from 1 instead of 0.
TEST(FileTypesTest, LoadableAndSavableExtensions) {
    const std::vector<std::wstring> loadable = {L".jpg", L".jpeg", L".png", L".tif",  L".tiff", L".bmp",
                                                L".vov", L".wqm",  L".wqd", L".wqms", L".psd"};
    const std::vector<std::wstring> savable = {L".jpg", L".jpeg", L".png", L".tif", L".tiff",
                                               L".bmp", L".wqm",  L".wqd", L".psd"};
    for (const std::wstring& extension : loadable) EXPECT_TRUE(IsLoadableExt(extension));
    for (const std::wstring& extension : savable) EXPECT_TRUE(IsSavableExt(extension));
    // These two can be opened but not saved.
    for (const wchar_t* extension : {L".vov", L".wqms"}) EXPECT_FALSE(IsSavableExt(extension));
    // Callers lower-case with the dot; the binary half of a pair is not opened by itself.
    for (const wchar_t* extension : {L".PNG", L"png", L".wqdbin", L"", L".bs", L".gif", L".jpg "}) {
        // The match is exact: capitals, a missing dot, an empty string and a trailing space are
        // all refused.
        EXPECT_FALSE(IsLoadableExt(extension));
        EXPECT_FALSE(IsSavableExt(extension));
    }
}

// The binary half is listed beside .wqd here, although IsLoadableExt refuses it. The translated
// words come from MainStr on both sides, so the expected text follows the interface language.
TEST(FileTypesTest, TheOpenFilterListsEveryTypeAndEachKindOnItsOwn) {
    EXPECT_EQ(OpenImageFilter(),
              MainStr(41) +
                  L"|*.bmp;*.png;*.jpeg;*.jpg;*.tif;*.tiff;*.wqm;*.wqd;*.wqdbin;*.vov;*.psd"
                  L"|Tolvex+ (*.wqm)|*.wqm|Tolvex+ (*.wqd+.wqdbin)|*.wqd;*.wqdbin|Tolvex+" +
                  MainStr(40) +
                  L" (*.wqms)|*.wqms|PSD (*.psd)|*.psd|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp"
                  L"|JPEG (*.jpg)|*.jpg;*.jpeg|TIFF (*.tif)|*.tif;*.tiff");
    // Semicolons become spaces, and the patterns are added in brackets unless the label already
    // ends with just those. "PNG (*.png)" stays as it is, while "JPEG (*.jpg)" with two patterns
    // becomes "JPEG (*.jpg) (*.jpg *.jpeg)".
    const QStringList filters = QtNameFilters(OpenImageFilter());
    const QStringList expected = {
        QString::fromStdWString(MainStr(41)) +
            " (*.bmp *.png *.jpeg *.jpg *.tif *.tiff *.wqm *.wqd *.wqdbin *.vov *.psd)",
        "Tolvex+ (*.wqm)",
        "Tolvex+ (*.wqd+.wqdbin) (*.wqd *.wqdbin)",
        "Tolvex+" + QString::fromStdWString(MainStr(40)) + " (*.wqms)",
        "PSD (*.psd)",
        "PNG (*.png)",
        "BMP (*.bmp)",
        "JPEG (*.jpg) (*.jpg *.jpeg)",
        "TIFF (*.tif) (*.tif *.tiff)",
    };
    EXPECT_EQ(filters, expected);
}

TEST(FileTypesTest, TheImportFilterListsPicturesOnly) {
    EXPECT_EQ(ImportImageFilter(),
              MainStr(41) + L"|*.bmp;*.png;*.jpeg;*.jpg;*.tif;*.tiff|PNG (*.png)|*.png"
                            L"|BMP (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg;*.jpeg|TIFF (*.tif)|*.tif;*.tiff");
    // All pictures together, then PNG, BMP, JPEG and TIFF.
    EXPECT_EQ(QtNameFilters(ImportImageFilter()).size(), 5);
}

// Settings files count the filters from 1; a 0 or a number past the list starts on the first.
TEST(FileTypesTest, TheStoredFilterIndexCountsFromOne) {
    // Taken from the real list, which has 9 entries: a stored 9 gives filter 8, and 10 falls back
    // to 0.
    const int count = static_cast<int>(QtNameFilters(OpenImageFilter()).size());
    const struct {
        int stored;
        int filter;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {count, count - 1}, {count + 1, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(OpenFilterFromSetting(c.stored, count), c.filter) << c.stored;
    // Storing a filter and reading it back must give the same one for every position.
    for (int filter = 0; filter < count; ++filter)
        EXPECT_EQ(OpenFilterFromSetting(OpenFilterSetting(filter), count), filter);
}

} // namespace
} // namespace kiln
