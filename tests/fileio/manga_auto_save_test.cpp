#include "core/fileio/manga_auto_save.h"

#include "base/fake_tick.h"
#include "base/test_files.h"
#include "core/base/packer.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/wqm_open.h"
#include "engine/page_builder.h"
#include "fileio/page_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace kiln {
namespace {

// Every record name of a packer file and how often it occurs, read with the packer's own
// header layout.
std::map<std::string, int> RecordNames(const std::filesystem::path& path) {
    const auto bytes = test::ReadBytes(path);
    std::map<std::string, int> names;
    for (size_t pos = 0; pos + kPackerHeaderSize <= bytes.size();) {
        TPackerHeader h;
        if (!DecodePackerHeader(&bytes[pos], &h)) break;
        ++names[std::string(h.name, strnlen(h.name, sizeof h.name))];
        pos += kPackerHeaderSize + size_t(h.storedSize);
    }
    return names;
}

class AutoSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BuildStack(
            page, {{Layer32bpp, 1}, {Layer8bpp, 2}, {Layer1bpp, 4, 3}, {LayerFolder, 3}, {LayerText, 5}}, 300,
            200);
        page.LayerAt(0)->img32.Fill(Bpp32(0xFF405060));
        Change(0);
    }
    // An edit at tick now, released there, and the timer's look right after it.
    void Change(uint32_t now) {
        clock.Set(now);
        ++undo.m_revision;
        page.edited = true;
        save.Postponement();
        save.NeedProcess(&page, &undo);
    }
    int Step() { return save.Process(&page, &undo, xml, packer, false); }
    // Steps until the cycle finishes (or anything but a layer step comes).
    int Run() {
        int result = Step();
        while (result == AutoSaveStarted || result == AutoSaveLayer) result = Step();
        return result;
    }

    CFakeTick clock{0};
    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    CMangaAutoSave save;
    test::TempFolder folder;
    std::filesystem::path xml = folder / "auto_save.wqd", packer = folder / "auto_save.wqdbin",
                          wqm = folder / "auto_save.wqm", recovery = folder / "auto_save_path.xml";
};

TEST_F(AutoSaveTest, FirstStepComesAMinuteAfterTheChangeAndFiveSecondsAfterTheLastRelease) {
    clock.Set(59999);
    EXPECT_FALSE(save.NeedProcess(&page, &undo));
    clock.Set(60000);
    EXPECT_TRUE(save.NeedProcess(&page, &undo));

    // Saved by the user, then strokes on and on: nothing until five quiet seconds after the
    // last release.
    save.OnSaved();
    Change(100000);
    for (uint32_t t = 100000; t <= 220000; t += 1000) {
        clock.Set(t);
        save.Postponement();
        EXPECT_FALSE(save.NeedProcess(&page, &undo)) << t;
    }
    clock.Set(224999);
    EXPECT_FALSE(save.NeedProcess(&page, &undo));
    clock.Set(225000);
    EXPECT_TRUE(save.NeedProcess(&page, &undo));

    // A page just saved by the user has nothing to keep, whatever the history did.
    page.edited = false;
    clock.Set(900000);
    EXPECT_FALSE(save.NeedProcess(&page, &undo));
    EXPECT_EQ(Step(), AutoSaveIdle);
    EXPECT_FALSE(std::filesystem::exists(packer));
}

TEST_F(AutoSaveTest, ACycleWritesEveryLayerThenTheXmlAndJoinsAStrictlyValidFile) {
    clock.Set(60000);
    EXPECT_EQ(Step(), AutoSaveStarted);
    for (int i = 0; i < page.LayerCount(); ++i) EXPECT_EQ(Step(), AutoSaveLayer) << i;
    EXPECT_EQ(Step(), AutoSaveFinished);
    EXPECT_EQ(Step(), AutoSaveIdle);
    const std::wstring document = L"/home/artist/漫画/page 1.wqm";
    ASSERT_EQ(save.Finish(xml, packer, wqm, recovery, document), AutoSaveFinished);

    EXPECT_TRUE(IsValidWQMFileStrict(wqm));
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, wqm, nullptr, &info, nullptr));
    test::ExpectSamePages(opened, page);

    // Tiles are snappy (codec word 1 of the first tile record).
    TPackerHeader h;
    void* raw = nullptr;
    ASSERT_TRUE(CPackerDecode::GetDirect(packer, 0, LayerBlockName(0), &h, &raw));
    uint32_t codec = 0;
    std::memcpy(&codec, static_cast<const char*>(raw) + 16, 4);
    std::free(raw);
    EXPECT_EQ(codec, 1u);

    EXPECT_EQ(
        test::ReadText(recovery),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Tolvex path=\"/home/artist/漫画/page 1.wqm\" />\n");
    EXPECT_EQ(CMangaAutoSave::Fullpath(recovery), document);
    EXPECT_EQ(CMangaAutoSave::Fullpath(folder / "missing.xml"), L"Untitled");
    test::WriteText(folder / "other.xml", "<Other path=\"/x\"/>");
    EXPECT_EQ(CMangaAutoSave::Fullpath(folder / "other.xml"), L"Untitled");
}

TEST_F(AutoSaveTest, AnEditDuringACycleStartsItOverWithAnEmptyPacker) {
    clock.Set(60000);
    ASSERT_EQ(Step(), AutoSaveStarted);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Step(), AutoSaveLayer);
    EXPECT_EQ(save.NextLayer(), 4);
    Change(61000);
    page.LayerAt(0)->img32.Fill(Bpp32(0xFF102030));
    clock.Set(66000);
    EXPECT_EQ(Step(), AutoSaveStarted);
    EXPECT_EQ(save.NextLayer(), 0);
    EXPECT_EQ(Run(), AutoSaveFinished);
    ASSERT_EQ(save.Finish(xml, packer, wqm, recovery, L""), AutoSaveFinished);
    for (const auto& [name, count] : RecordNames(packer)) EXPECT_EQ(count, 1) << name;
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, wqm, nullptr, &info, nullptr));
    EXPECT_EQ(opened.LayerAt(0)->img32.PixelGet(5, 5).Word(), 0xFF102030u);
}

TEST_F(AutoSaveTest, APageWithoutLayersOpensThenWritesTheXml) {
    page.layers.clear();
    clock.Set(60000);
    EXPECT_EQ(Step(), AutoSaveStarted);
    EXPECT_EQ(Step(), AutoSaveFinished);
}

TEST_F(AutoSaveTest, AFailedWriteStopsAutoSaveAndKeepsThePreviousGeneration) {
    clock.Set(60000);
    ASSERT_EQ(Run(), AutoSaveFinished);
    ASSERT_EQ(save.Finish(xml, packer, wqm, recovery, L"a"), AutoSaveFinished);
    const auto old = test::ReadBytes(wqm);

    // The packer cannot be closed whole (a full disk): 4, and the old pair and ".wqm" stay.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF000000u | uint32_t(x * 7919 + y * 104729)));
    Change(70000);
    clock.Set(130000);
    {
        test::FileSizeLimit limit(4096);
        EXPECT_EQ(Run(), AutoSaveFailed);
    }
    EXPECT_TRUE(save.Failed());
    clock.Set(500000);
    EXPECT_EQ(Step(), AutoSaveIdle);
    EXPECT_EQ(test::ReadBytes(wqm), old);
    EXPECT_TRUE(IsValidWQMFileStrict(wqm));

    // A join that cannot be written fails too, before any recovery file names it.
    CMangaAutoSave other;
    std::filesystem::remove(recovery);
    {
        test::FileSizeLimit limit(1024);
        EXPECT_EQ(other.Finish(xml, packer, wqm, recovery, L"b"), AutoSaveFailed);
    }
    EXPECT_TRUE(other.Failed());
    EXPECT_FALSE(std::filesystem::exists(recovery));
    EXPECT_EQ(test::ReadBytes(wqm), old);
}

TEST_F(AutoSaveTest, AVectorLayerStopsAutoSaveWithoutTouchingThePreviousFiles) {
    int index = 0;
    page.SetActive(0);
    ASSERT_NE(page.AddLayerVector(&index, false), nullptr);
    clock.Set(60000);
    EXPECT_EQ(Run(), AutoSaveFailed);
    EXPECT_FALSE(std::filesystem::exists(xml));
    EXPECT_FALSE(std::filesystem::exists(wqm));
}

} // namespace
} // namespace kiln
