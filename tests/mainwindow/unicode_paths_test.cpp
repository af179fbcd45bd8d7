// Names in every script, and names that are no text at all, through everything the program does
// with a path, with real document windows: the command line, the opening table and the hand-over
// open them; saves in each format, backups, auto-save and its recovery, locks and the recent
// lists keep them; and the file on the disk has exactly the bytes given.
#include "app/docwindow/doc_canvas.h"
#include "app/docwindow/mdi_child.h"
#include "app/mainwindow/commands/file_commands.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_ticks.h"
#include "app/mainwindow/single_instance.h"
#include "base/artist_names.h"
#include "core/base/config_file.h"
#include "core/base/path_text.h"
#include "core/engine/manga_layer.h"
#include "core/fileio/manga_auto_save.h"
#include "core/filters/raster_services.h"
#include "core/text/language_index.h"
#include "core/view/manga_view.h"
#include "core/view/manga_view_install.h"
#include "main_form_fixture.h"
#include "stepped_clock.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <thread>
#include <unistd.h>

namespace kiln {
namespace {

namespace fs = std::filesystem;

bool OnDisk(const std::string& bytes) {
    return ::access(bytes.c_str(), F_OK) == 0;
}

class UnicodePathsTest : public MainFormFixture {
protected:
    UnicodePathsTest() {
        SetSLocale(kLanguageEnglish);
        InstallRasterServices();
        InstallMangaView();
        form.Workspace().SetDocWindowMaker(
            [&](const TDocHost& host) { return NewDocWindow(host, form.Drawing()); });
        EXPECT_TRUE(form.FormCreate());
        form.LockOptions().enabled = true;
        form.Config().AutoBackup = true;
        form.Config().AutoBackupFolderName = L"_backup_";
        ShowActive();
        const std::string seed = (files / "seed.png").string();
        EXPECT_EQ(std::system(("convert -size 64x48 xc:'#ff0000' '" + seed + "'").c_str()), 0);
    }

    std::wstring LastMessage() const { return services.messages.empty() ? L"" : services.messages.back(); }
    std::string Bytes(const std::string& name) const { return files.path().native() + "/" + name; }
    std::wstring Text(const std::string& name) const { return PathBytesText(Bytes(name)); }
    TMDIChild* Active() const { return form.ActiveChild(); }
    int Windows() { return form.DocHost().window.DocumentWindowCount(); }
    void CloseAll() {
        services.answer = DA_No;
        while (Windows() > 0) {
            const int before = Windows();
            form.Commands().File().ActionFileCloseExecute();
            ASSERT_TRUE(QTest::qWaitFor([&] { return Windows() < before; }, 5000));
        }
    }
    // The page a file opened as: the seed's size, red where the stroke did not go.
    void ExpectSeedPage(const std::wstring& path) {
        TMDIChild* document = Active();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->Document().Title(), path);
        EXPECT_EQ(document->PageRef().width, 64);
        EXPECT_EQ(document->PageRef().height, 48);
        const TBpp32 corner = document->PageRef().ActiveLayer()->img32.PixelGet(1, 1);
        EXPECT_EQ(corner.r, 255);
        EXPECT_EQ(corner.g, 0);
    }
    void Stroke(TMDIChild& document) {
        const auto at = [&](double x, double y) {
            double cx = 0, cy = 0;
            document.View().ImageToClient(x, y, &cx, &cy);
            return QPoint(int(cx), int(cy));
        };
        TDocCanvas* canvas = document.Canvas();
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at(10, 24));
        for (int x = 10; x <= 50; x += 4) QTest::mouseMove(canvas, at(x, 24));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at(50, 24));
    }

    test::TempFolder files;
};

TEST_F(UnicodePathsTest, EveryNameKeepsItsBytesFromTheCommandLineToTheDiskAndBack) {
    CSteppedClock clock{10000};
    uint32_t now = 10000;
    const QString socket = QString::fromStdString((files / "wqd_appnames").string());
    CSingleInstance first(socket);
    ASSERT_EQ(first.Start(), CSingleInstance::First);
    QObject::connect(&first, &CSingleInstance::HandedOver, &form, &TMainForm::WMCOPYDATA);

    for (const test::TArtistName& name : test::ArtistNames()) {
        SCOPED_TRACE(name.what);
        const std::string& stem = name.bytes;
        fs::copy_file(files / "seed.png", fs::path(Bytes(stem + ".png")));

        // The command line: a name relative to the working folder, made absolute.
        const fs::path working = fs::current_path();
        fs::current_path(files.path());
        const std::wstring png = AbsolutePathText(stem + ".png");
        fs::current_path(working);
        ASSERT_EQ(PathTextBytes(png), Bytes(stem + ".png"));
        ASSERT_TRUE(form.OpenRoad().OpenProject(png, true)) << LastMessage();
        ExpectSeedPage(png);
        EXPECT_TRUE(OnDisk(Bytes(stem + ".png.lock")));

        // Each format, saved under the name; the lock moves with the document.
        for (const char* ext : {".wqm", ".wqd", ".psd", ".png"}) {
            SCOPED_TRACE(ext);
            const std::wstring path = Text(stem + ext);
            // A PSD asks its options first: taken as they stand.
            if (std::string(ext) == ".psd")
                WhenDialogOpens<QDialog>([](QDialog* options) { options->accept(); });
            ASSERT_TRUE(Active()->Document().SaveProject(path, true));
            EXPECT_TRUE(OnDisk(Bytes(stem + ext)));
            EXPECT_EQ(Active()->Document().Title(), path);
            EXPECT_EQ(form.OpenRoad().RecentFiles().entries[0], path);
            EXPECT_TRUE(OnDisk(Bytes(stem + ext + ".lock")));
        }
        EXPECT_TRUE(OnDisk(Bytes(stem + ".wqdbin")));
        EXPECT_FALSE(OnDisk(Bytes(stem + ".wqm.lock")));

        // A second save of the native file keeps the first in the backup folder, under the name.
        ASSERT_TRUE(Active()->Document().SaveProject(Text(stem + ".wqm"), true));
        ASSERT_TRUE(Active()->Document().SaveProject(Text(stem + ".wqm"), true));
        bool backedUp = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(files / "_backup_"))
            backedUp |= entry.path().filename().native().starts_with(
                stem.substr(0, std::min<size_t>(stem.size(), 200)));
        EXPECT_TRUE(backedUp);

        // Auto-save names the document with its bytes, and the recovery gives them back.
        Stroke(*Active());
        const std::string id = Active()->Document().AutoSaveId();
        const fs::path autoSave = data.path() / "Tolvex++" / "autosave";
        for (uint32_t step : {0u, 60000u}) {
            clock.Set(now += step);
            form.Ticks().TimerAntTimer();
        }
        for (int i = 0; i < 100 && !fs::exists(autoSave / id / "auto_save_path.xml"); ++i) {
            Active()->Document().AutoSaveState().Wait();
            clock.Set(now += 200);
            form.Ticks().TimerAntTimer();
        }
        ASSERT_TRUE(fs::exists(autoSave / id / "auto_save_path.xml"));
        EXPECT_EQ(CMangaAutoSave::Fullpath(autoSave / id / "auto_save_path.xml"), Text(stem + ".wqm"));
        // As if the program had ended there: the folder is all that is left.
        fs::copy(autoSave / id, autoSave / "left", fs::copy_options::recursive);
        CloseAll();
        EXPECT_FALSE(OnDisk(Bytes(stem + ".wqm.lock")));
        services.answer = DA_Yes;
        form.AutoSaveRecover();
        ASSERT_EQ(Windows(), 1);
        EXPECT_EQ(Active()->Document().Title(), Text(stem + ".wqm"));
        CloseAll();
        EXPECT_FALSE(fs::exists(autoSave / "left"));

        // The opening table, each kind of file; the pair also through its binary half.
        services.answer = DA_OK;
        for (const char* ext : {".wqm", ".wqd", ".psd", ".png"}) {
            SCOPED_TRACE(ext);
            ASSERT_TRUE(form.OpenRoad().OpenProject(Text(stem + ext), true));
            ExpectSeedPage(Text(stem + ext));
            EXPECT_TRUE(OnDisk(Bytes(stem + ext + ".lock")));
        }
        CloseAll();
        ASSERT_TRUE(form.OpenRoad().OpenProject(Text(stem + ".wqdbin"), true));
        ExpectSeedPage(Text(stem + ".wqd"));
        CloseAll();

        // The hand-over of a later start.
        CSingleInstance later(socket);
        bool sent = false;
        std::thread sender([&] { sent = later.HandOver(Text(stem + ".psd"), 5000); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return Windows() == 1; }, 5000));
        sender.join();
        EXPECT_TRUE(sent);
        ExpectSeedPage(Text(stem + ".psd"));
        CloseAll();

        // The recent files, written to the settings file and read back, reopen the file.
        form.OpenRoad().RecentFiles().Save();
        ASSERT_TRUE(form.Config().config.Save(form.Config().configPath));
        CConfigFile written;
        ASSERT_TRUE(written.Open(form.Config().configPath));
        CMRU reread;
        reread.Initialize(&written, kRecentFileCapacity, "Config", "MRUFiles");
        reread.Open();
        ASSERT_GT(reread.count, 0);
        EXPECT_EQ(reread.entries[0], Text(stem + ".psd"));
        ASSERT_TRUE(form.OpenRoad().OpenMRUFile(0));
        ExpectSeedPage(Text(stem + ".psd"));
        CloseAll();
        // Every lock went with its window.
        for (const char* ext : {".png", ".wqm", ".wqd", ".psd"})
            EXPECT_FALSE(OnDisk(Bytes(stem + ext + ".lock")));
    }
}

} // namespace
} // namespace kiln
