#include "core/engine/manga_engine.h"
#include "core/engine/manga_layer.h"
#include "core/engine/manga_undo.h"
#include "core/fileio/manga_auto_save.h"

#include "base/fake_tick.h"
#include "base/test_files.h"
#include "core/base/packer.h"
#include "core/fileio/document_layer_tree.h"
#include "core/fileio/wqd_layer_binary.h"
#include "core/fileio/wqd_save.h"
#include "core/fileio/wqm_file.h"
#include "core/fileio/wqm_open.h"
#include "engine/page_builder.h"
#include "fileio/page_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <thread>

namespace kiln {
namespace {

// Every record name of a ".wqm"'s packer part and how often it occurs, read with the packer's
// own header layout.
std::map<std::string, int> RecordNames(const std::filesystem::path& wqm) {
    const auto bytes = test::ReadBytes(wqm);
    TWQDPack pack;
    EXPECT_TRUE(ReadWQDPack(wqm, &pack));
    std::map<std::string, int> names;
    for (size_t pos = kWQDPackSize + pack.xmlLength; pos + kPackerHeaderSize <= bytes.size();) {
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
    // One step, once the work the last one left off this thread has ended.
    int Step() {
        save.Wait();
        return save.Process(&page, &undo, {wqm, recovery}, false);
    }
    // Steps until the cycle ends (or nothing is due), waiting while the written file is on its
    // way to the disk.
    static int Run(CMangaAutoSave& auto_save, const std::function<int()>& step) {
        int result = step();
        while (result == AutoSaveStarted || result == AutoSaveLayer ||
               (result == AutoSaveIdle && auto_save.Waiting())) {
            if (result == AutoSaveIdle) std::this_thread::yield();
            result = step();
        }
        return result;
    }
    int Run() {
        return Run(save, [this] { return Step(); });
    }

    CFakeTick clock{0};
    CMangaEngine page{nullptr, nullptr};
    CMangaUndo undo;
    CMangaAutoSave save;
    test::TempFolder folder;
    std::filesystem::path wqm = folder / "auto_save.wqm", recovery = folder / "auto_save_path.xml";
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
    EXPECT_FALSE(std::filesystem::exists(wqm));
}

TEST_F(AutoSaveTest, ACycleWritesTheXmlThenEveryLayerAndPlacesAStrictlyValidFileNamedByTheRecoveryFile) {
    const std::wstring document = L"/home/artist/漫画/page 1.wqm";
    page.title = document;
    clock.Set(60000);
    EXPECT_EQ(Step(), AutoSaveStarted);
    EXPECT_FALSE(std::filesystem::exists(wqm)) << "the new file has no name before it is whole";
    // A step starts the painted layer's part and one writes it; the unpainted layers and the
    // folder take one each.
    int steps = 0;
    for (; save.NextLayer() < page.LayerCount(); ++steps) ASSERT_EQ(Step(), AutoSaveLayer) << steps;
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(Run(), AutoSaveFinished);
    EXPECT_FALSE(save.Waiting());
    EXPECT_EQ(Step(), AutoSaveIdle);

    EXPECT_TRUE(IsValidWQMFileStrict(wqm));
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, wqm, nullptr, &info, nullptr));
    test::ExpectSamePages(opened, page);

    // Tiles are snappy (codec word 1 of the first tile record).
    TWQDPack pack;
    ASSERT_TRUE(ReadWQDPack(wqm, &pack));
    TPackerHeader h;
    void* raw = nullptr;
    ASSERT_TRUE(CPackerDecode::GetDirect(wqm, kWQDPackSize + pack.xmlLength, LayerBlockName(0), &h, &raw));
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
    EXPECT_GT(save.NextLayer(), 0);
    Change(61000);
    page.LayerAt(0)->img32.Fill(Bpp32(0xFF102030));
    clock.Set(66000);
    EXPECT_EQ(Step(), AutoSaveStarted);
    EXPECT_EQ(save.NextLayer(), 0);
    EXPECT_EQ(Run(), AutoSaveFinished);
    for (const auto& [name, count] : RecordNames(wqm)) EXPECT_EQ(count, 1) << name;
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, wqm, nullptr, &info, nullptr));
    EXPECT_EQ(opened.LayerAt(0)->img32.PixelGet(5, 5).Word(), 0xFF102030u);
}

TEST_F(AutoSaveTest, APageWithoutLayersIsSavedByItsFirstAndLastSteps) {
    page.layers.clear();
    clock.Set(60000);
    EXPECT_EQ(Step(), AutoSaveStarted);
    EXPECT_EQ(Run(), AutoSaveFinished);
    EXPECT_TRUE(IsValidWQMFileStrict(wqm));
}

TEST_F(AutoSaveTest, AFailedWriteStopsAutoSaveAndKeepsThePreviousGeneration) {
    clock.Set(60000);
    ASSERT_EQ(Run(), AutoSaveFinished);
    const auto old = test::ReadBytes(wqm);
    const int64_t revision = page.revision;

    // The file cannot be written whole (a full disk): 4, the old ".wqm" stays and the page's
    // revision is the one the finished copy holds.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            page.LayerAt(0)->img32.PixelSet(x, y, Bpp32(0xFF000000u | uint32_t(x * 7919 + y * 104729)));
    Change(70000);
    clock.Set(130000);
    std::filesystem::remove(recovery);
    {
        test::FileSizeLimit limit(4096);
        EXPECT_EQ(Run(), AutoSaveFailed);
    }
    EXPECT_TRUE(save.Failed());
    EXPECT_EQ(page.revision, revision);
    clock.Set(500000);
    EXPECT_EQ(Step(), AutoSaveIdle);
    EXPECT_EQ(test::ReadBytes(wqm), old);
    EXPECT_TRUE(IsValidWQMFileStrict(wqm));
    EXPECT_FALSE(std::filesystem::exists(recovery)) << "no recovery file names a copy that failed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "nothing of the failed cycle stays";

    // The recovery file is replaced whole or not at all.
    ASSERT_TRUE(CMangaAutoSave::ProcessDone(recovery, L"a"));
    {
        test::FileSizeLimit limit(16);
        EXPECT_FALSE(CMangaAutoSave::ProcessDone(recovery, L"/a/path/longer/than/the/limit.wqm"));
    }
    EXPECT_EQ(CMangaAutoSave::Fullpath(recovery), L"a");

    // A target no save may replace fails at the first step.
    CMangaAutoSave other;
    std::filesystem::remove(wqm);
    std::filesystem::create_directory(wqm);
    clock.Set(600000);
    EXPECT_EQ(Run(other, [&] { return other.Process(&page, &undo, {wqm, recovery}, false); }), AutoSaveIdle);
    clock.Set(700000);
    EXPECT_EQ(Run(other,
                  [&] {
                      return other.Process(&page, &undo, {wqm, recovery}, false);
                  }),
              AutoSaveFailed);
    EXPECT_TRUE(other.Failed());
    EXPECT_EQ(CMangaAutoSave::Fullpath(recovery), L"a");
}

// The file the steps write is byte for byte what the document writer's pair held once joined:
// every layer block in turn (a large layer over several steps), then the page's other records.
TEST_F(AutoSaveTest, TheFileIsTheJoinedPairOfTheBlocksAndThenThePagesRecords) {
    SetWQDSaveClock([] { return int64_t(1700000000); });
    CMangaEngine large{nullptr, nullptr};
    test::BuildStack(large,
                     {{Layer32bpp, 1}, {Layer8bpp, 2}, {LayerVector, 3}, {Layer1bpp, 4}, {LayerText, 5}},
                     2200, 1300);
    test::PaintCells(large.LayerAt(0)->img32, 1);
    test::PaintCells(large.LayerAt(1)->img8, 2);
    large.AddVector(large.LayerAt(2), -1)->SetEllipse(1, 2, 3, 4);
    test::PaintCells(large.LayerAt(3)->img1, 3);
    large.edited = true;

    // The pair as the steps once wrote it.
    const CPageStamps stamps(large);
    {
        CPackerEncode packer;
        ASSERT_TRUE(packer.Open(folder / "pair.wqdbin"));
        CWQDSaveInfo blocks(false, nullptr);
        for (int i = 0; i < large.LayerCount(); ++i)
            ASSERT_TRUE(
                SaveWQDLayerBinary(packer, kLayoutTiles, LayerBlockName(i), large.LayerAt(i), &blocks));
        CWQDSaveInfo rest(false, nullptr);
        rest.packer = &packer;
        rest.writeBlocks = false;
        ASSERT_TRUE(SaveWQDProject(&large, folder / "pair.wqd", folder / "pair.wqdbin", &rest));
        ASSERT_TRUE(packer.Save());
        ASSERT_TRUE(MergeWQMProject(folder / "pair.wqd", folder / "pair.wqdbin", folder / "joined.wqm"));
    }
    stamps.Restore(&large);

    clock.Set(60000);
    int layerSteps = 0;
    const int result = Run(save, [&] {
        save.Wait();
        const int step = save.Process(&large, &undo, {wqm, recovery}, false);
        layerSteps += step == AutoSaveLayer;
        return step;
    });
    SetWQDSaveClock(nullptr);
    ASSERT_EQ(result, AutoSaveFinished);
    EXPECT_EQ(layerSteps, 8) << "a step starts each painted layer's part and one writes it";
    EXPECT_TRUE(test::ReadBytes(wqm) == test::ReadBytes(folder / "joined.wqm"));
}

// A layer taken away without an undo step, under a block in progress or between blocks, starts
// the cycle over instead of writing from a layer that is gone or a file the XML does not describe.
TEST_F(AutoSaveTest, ALayerGoneWithoutAnUndoStepStartsTheCycleOver) {
    CMangaEngine large{nullptr, nullptr};
    test::BuildStack(large, {{Layer32bpp, 1}, {Layer32bpp, 2}}, 2200, 1300);
    test::PaintCells(large.LayerAt(0)->img32, 1);
    large.edited = true;
    clock.Set(60000);
    const auto step = [&] {
        save.Wait();
        return save.Process(&large, &undo, {wqm, recovery}, false);
    };
    ASSERT_EQ(step(), AutoSaveStarted);
    ASSERT_EQ(step(), AutoSaveLayer);
    large.layers.erase(0);
    EXPECT_EQ(step(), AutoSaveIdle);
    EXPECT_EQ(step(), AutoSaveStarted);
    EXPECT_EQ(step(), AutoSaveLayer);
    int index = 0;
    large.AddLayer8(&index, false, 0);
    EXPECT_EQ(step(), AutoSaveIdle);
    EXPECT_EQ(Run(save, step), AutoSaveFinished);
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, wqm, nullptr, &info, nullptr));
    test::ExpectSamePages(opened, large);
}

TEST_F(AutoSaveTest, AVectorLayerIsSavedWithItsObjects) {
    int index = 0;
    page.SetActive(0);
    CMangaLayer* layer = page.AddLayerVector(&index, false);
    ASSERT_NE(layer, nullptr);
    page.AddVector(layer, -1)->SetEllipse(1, 2, 3, 4);
    clock.Set(60000);
    ASSERT_EQ(Run(), AutoSaveFinished);
    CMangaEngine opened{nullptr, nullptr};
    CWQDOpenInfo info;
    ASSERT_TRUE(OpenWQMProject(&opened, wqm, nullptr, &info, nullptr));
    const CMangaLayer* read = opened.LayerAt(index);
    ASSERT_TRUE(read->TypeVector());
    ASSERT_EQ(read->vectors.count(), 1);
    EXPECT_EQ(read->vectors[0]->m_box, NRECT(1, 2, 3, 4));
}

TEST_F(AutoSaveTest, AVectorLayerThatCannotBeWrittenStopsAutoSaveWithoutTouchingThePreviousFiles) {
    int index = 0;
    page.SetActive(0);
    CMangaLayer* layer = page.AddLayerVector(&index, false);
    ASSERT_NE(layer, nullptr);
    page.AddVector(layer, -1)->Set3D(L"scene"); // no scene writer without the 3D library
    clock.Set(60000);
    EXPECT_EQ(Run(), AutoSaveFailed);
    EXPECT_FALSE(std::filesystem::exists(wqm));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
} // namespace kiln
