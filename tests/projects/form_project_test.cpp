// The project window: its place and thumbnail size from the settings, the thumbnails it shows and
// a page dragged onto another with the pointer.
#include "app/projects/form_project.h"

#include "core/base/config_file.h"
#include "core/control/marlet_manager.h"
#include "platform/qt_test_app.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// Builds project windows over a settings object held by the fixture, checks what they take from
// it, then drives the view with synthetic mouse events. Settings are read as the window is
// constructed, so Set has to come before Make. The pointer tests size the book, show the window,
// call FormResize and paint the view before they aim, because they need the page rectangles of a
// finished layout.
constexpr int kLeft = 640;
constexpr int kTop = 31;

class FormProject : public ::testing::Test {
protected:
    // The callback supplies the place for a window that has none stored, so kLeft and kTop turn up
    // in the geometry only in that case.
    std::unique_ptr<TFormProject> Make() {
        return std::make_unique<TFormProject>(
            config, [] { return QPoint(kLeft, kTop); }, *AM());
    }
    void Set(const char* key, int value) { ConfigSetNum(config, "ProjectWindow", key, value); }

    QApplication& app = TestApp();
    CConfigFile config;
};

TEST_F(FormProject, WithoutAStoredPlaceTheWindowTakesItsDefaults) {
    Set("ProjectThumbSize", 256);
    // A width without a stored Left and Top is ignored, and 256 is no thumbnail size on offer, so
    // the window stays 230 wide and the thumbnails 70.
    Set("Width", 500);
    auto form = Make();
    EXPECT_EQ(form->geometry(), QRect(kLeft, kTop, 230, 360));
    EXPECT_EQ(form->Project().thumbSize, 70);
    EXPECT_FALSE(form->Shown);
}

TEST_F(FormProject, StoredSettingsAreTakenWhenValid) {
    Set("Left", 40);
    Set("Top", 50);
    Set("Height", 420);
    Set("ProjectThumbSize", 100);
    Set("ExportDigit", 3);
    auto form = Make();
    EXPECT_TRUE(form->Shown);
    EXPECT_EQ(form->x(), 40);
    EXPECT_EQ(form->y(), 50);
    EXPECT_EQ(form->height(), 420);
    // 100 is no size of the View items.
    EXPECT_EQ(form->Project().thumbSize, 70);
    EXPECT_TRUE(form->ManageExportDigit3Item->isChecked());
    EXPECT_FALSE(form->ManageExportDigit4Item->isChecked());

    Set("ProjectThumbSize", 150);
    form = Make();
    EXPECT_EQ(form->Project().thumbSize, 150);
    form->ResizeProjectThumb(200);
    form->ManageExportEmptyItem->setChecked(true);
    form->SaveConfig();
    // The new window is built before the old one is destroyed, so the values it shows cannot come
    // from the old window's teardown.
    form = Make();
    EXPECT_EQ(form->Project().thumbSize, 200);
    EXPECT_TRUE(form->ManageExportEmptyItem->isChecked());
    EXPECT_EQ(form->y(), 50);
}

TEST_F(FormProject, TheManageMenuCommitsFloatingWorkAndChecksTheSize) {
    auto form = Make();
    int commits = 0;
    form->SetEndFloatingLayerMove([&] { ++commits; });
    form->ResizeProjectThumb(110);
    form->ManageItemClick();
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(form->ManageViewMiddleItem->isChecked());
    EXPECT_FALSE(form->ManageViewSmallItem->isChecked());
    // A press while the main window keeps a transform open selects nothing.
    form->SetEndFloating([] { return false; });
    form->Project().SetPageNum(2);
    form->show();
    form->FormResize();
    QWidget* view = form->findChild<QWidget*>(QStringLiteral("ProjectView"));
    // Paints the view at once, without waiting for the event loop, so that the page rectangle read
    // next is set.
    view->grab();
    const NRECT r = form->Project().pages[1].rect;
    ASSERT_FALSE(r.IsNull());
    const QPointF at(r.x + 2, r.y + 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    // The press landed on page index 1, which would otherwise become current; the refusal keeps
    // index 0.
    EXPECT_EQ(form->Project().currentPage, 0);
}

TEST_F(FormProject, ShowsOpeningsAndMovesADraggedPage) {
    auto form = Make();
    CMangaProjectView& project = form->Project();
    project.SetPageNum(6);
    // Names carry the starting index, so a page can be recognised after the move.
    for (int i = 0; i < 6; ++i) project.pages[size_t(i)].filename = std::to_wstring(i) + L".wqm";
    form->show();
    form->FormResize();
    QWidget* view = form->findChild<QWidget*>(QStringLiteral("ProjectView"));
    ASSERT_NE(view, nullptr);
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.pixel(4, 4), qRgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 0));

    const auto centre = [&](int i) {
        const NRECT& r = project.pages[size_t(i)].rect;
        return QPointF(r.x + r.width / 2, r.y + r.height / 2);
    };
    // Both points are fixed before the drag, since centre reads the rectangles as they are when it
    // is called.
    const QPointF from = centre(1), to = centre(4);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    // The button being released is no longer among those held, hence NoButton, while the event
    // itself still names the left one.
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(project.pages[4].filename, L"1.wqm");
    EXPECT_EQ(project.currentPage, 4);
}

} // namespace
} // namespace kiln
