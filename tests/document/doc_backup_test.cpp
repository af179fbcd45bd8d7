/*
 * Checks the copy made of a document just before a save replaces it. The fixture switches backups
 * on, names their folder and fixes the clock, so the tests can predict the backup's file name.
 * They then save the same name twice, because a first save has no file to copy, and compare the
 * folder's contents with what was there before.
 */
#include "app/document/doc_backup.h"
#include "core/engine/manga_layer.h"

#include "app/i18n/message_tables.h"
#include "doc_save_fixture.h"

#include <gtest/gtest.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

std::tm FixedMorning() {
    return At(2026, 3, 5, 9, 7, 3);
}

TEST(DayTimeFilenameTest, FieldsButTheYearTakeTwoDigits) {
    EXPECT_EQ(DayTimeFilename(FixedMorning()), L"20260305-0907-03");
    // The year is not padded to four digits: 987 followed by 12 and 31 gives 9871231.
    EXPECT_EQ(DayTimeFilename(At(987, 12, 31, 23, 59, 59)), L"9871231-2359-59");
}

class BackupTest : public DocSaveTest {
protected:
    BackupTest() {
        host.config.AutoBackup = true;
        host.config.AutoBackupFolderName = L"_backup_";
        // With the clock held still, two backups of one document get the same stamp and thus the
        // same name.
        save.SetLocalTime(&FixedMorning);
        NewPage(64, 64, Layer8bpp);
    }
};

TEST_F(BackupTest, ANativeSaveCopiesTheFileItReplaces) {
    ASSERT_TRUE(Save("p01.wqm"));
    const std::vector<unsigned char> first = test::ReadBytes(folder / "p01.wqm");
    // Changing a pixel makes the two saves differ, so the comparison proves that the old bytes
    // were copied before being overwritten.
    document.Page().LayerAt(0)->img8.PixelSet(3, 3, Bpp8(200));
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_EQ(test::ReadBytes(folder / "_backup_" / "p01_20260305-0907-03.wqm"), first);
    EXPECT_NE(test::ReadBytes(folder / "p01.wqm"), first);

    // A second save within the same second replaces that backup.
    const std::vector<unsigned char> second = test::ReadBytes(folder / "p01.wqm");
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_EQ(test::ReadBytes(folder / "_backup_" / "p01_20260305-0907-03.wqm"), second);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "_backup_"), fs::directory_iterator()), 1);
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(BackupTest, APairIsCopiedWholeAndAMissingPackerIsReportedOnceWithoutStoppingTheSave) {
    ASSERT_TRUE(Save("p01.wqd"));
    ASSERT_TRUE(Save("p01.wqd"));
    EXPECT_EQ(test::ReadBytes(folder / "_backup_" / "p01_20260305-0907-03.wqdbin").size(),
              fs::file_size(folder / "p01.wqdbin"));
    EXPECT_TRUE(fs::exists(folder / "_backup_" / "p01_20260305-0907-03.wqd"));

    // With half of the pair gone the backup cannot be complete. The save still has to succeed,
    // report ChildStr(3) a single time and write the missing file anew.
    fs::remove(folder / "p01.wqdbin");
    fs::remove_all(folder / "_backup_");
    EXPECT_TRUE(Save("p01.wqd"));
    EXPECT_EQ(messages.texts, std::vector<std::wstring>{ChildStr(3)});
    EXPECT_TRUE(fs::exists(folder / "p01.wqdbin"));
}

TEST_F(BackupTest, ALongNameIsCutAWholeCharacterAtATimeSoItsBackupFits) {
    // 80 three-byte characters and ".wqd": the name fits, its stamped backup would not.
    std::string stem;
    for (int i = 0; i < 80; ++i) stem += "\xE7\x94\xBB";
    ASSERT_TRUE(Save(stem + ".wqd"));
    ASSERT_TRUE(Save(stem + ".wqd"));
    EXPECT_TRUE(messages.texts.empty());
    // The stamp and ".wqdbin" take 24 bytes: 77 characters of the stem stay, for both files.
    std::string kept;
    // A file name of 255 bytes less the 24 leaves 231, which is exactly 77 characters of three
    // bytes. The shorter ".wqd" would leave room for one more, but both files are cut alike so
    // that the pair keeps a common stem.
    for (int i = 0; i < 77; ++i) kept += "\xE7\x94\xBB";
    EXPECT_TRUE(fs::exists(folder / "_backup_" / (kept + "_20260305-0907-03.wqd")));
    EXPECT_TRUE(fs::exists(folder / "_backup_" / (kept + "_20260305-0907-03.wqdbin")));
}

TEST_F(BackupTest, NothingIsCopiedWhenOffOnAFirstSaveOrForPictures) {
    ASSERT_TRUE(Save("p01.wqm"));
    ASSERT_TRUE(Save("p01.png"));
    // This second save does replace a file, so it is the picture format that keeps the backup from
    // being made.
    ASSERT_TRUE(Save("p01.png"));
    EXPECT_FALSE(fs::exists(folder / "_backup_"));
    host.config.AutoBackup = false;
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_FALSE(fs::exists(folder / "_backup_"));
}

TEST_F(BackupTest, WithoutAFolderNameBackupsLandBesideTheDocument) {
    host.config.AutoBackupFolderName.clear();
    ASSERT_TRUE(Save("p01.wqm"));
    ASSERT_TRUE(Save("p01.wqm"));
    EXPECT_TRUE(fs::exists(folder / "p01_20260305-0907-03.wqm"));
}

} // namespace
} // namespace kiln
