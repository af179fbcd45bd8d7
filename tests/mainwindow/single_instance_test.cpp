// One program per user: the socket between a first and a later start.
#include "app/mainwindow/single_instance.h"

#include "base/test_files.h"
#include "core/base/tick.h"
#include "platform/qt_test_app.h"

#include <QLocalSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace kiln {
namespace {

TEST(SingleInstanceTest, ALaterStartHandsItsFileToTheFirst) {
    TestApp();
    test::TempFolder folder;
    const QString socket = QString::fromStdString((folder / "wqd_apptest").string());
    CSingleInstance first(socket);
    ASSERT_EQ(first.Start(), CSingleInstance::First);
    QList<QByteArray> received;
    QObject::connect(&first, &CSingleInstance::HandedOver,
                     [&](const QByteArray& message) { received << message; });

    // A second start at the same time finds the first one's lock and makes no server.
    CSingleInstance second(socket);
    EXPECT_EQ(second.Start(), CSingleInstance::Later);
    bool sent = false;
    std::thread sender([&] { sent = second.HandOver(L"/home/ann/b.png", 5000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    sender.join();
    EXPECT_TRUE(sent);
    ASSERT_EQ(received.size(), 1);
    std::wstring path;
    ASSERT_EQ(DecodeHandOver(received[0].toStdString(), &path), THandOverFault::None);
    EXPECT_EQ(path, L"/home/ann/b.png");
}

uint32_t g_now = 0;

// A client that connects and never sends (or stops inside its message) is dropped once its wait
// runs out; one still within it, and the hand-over after them, are untouched.
TEST(SingleInstanceTest, AClientThatNeverFinishesItsMessageIsDropped) {
    TestApp();
    g_now = 0xFFFFF000u; // the wait spans the tick's wrap
    NSetTickSource([] { return g_now; });
    test::TempFolder folder;
    const QString name = QString::fromStdString((folder / "wqd_appstale").string());
    CSingleInstance first(name);
    ASSERT_EQ(first.Start(), CSingleInstance::First);
    QList<QByteArray> received;
    QObject::connect(&first, &CSingleInstance::HandedOver,
                     [&](const QByteArray& message) { received << message; });

    QLocalSocket silent, halfway;
    silent.connectToServer(name);
    halfway.connectToServer(name);
    ASSERT_TRUE(silent.waitForConnected(2000) && halfway.waitForConnected(2000));
    halfway.write(EncodeHandOver(L"/a.png").substr(0, 9).c_str(), 9);
    ASSERT_TRUE(halfway.waitForBytesWritten(2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.WaitingConnections() == 2; }, 2000));

    g_now += CSingleInstance::kHandOverWaitMs - 1;
    first.DropStale(g_now);
    EXPECT_EQ(first.WaitingConnections(), 2);
    QTest::qWait(50);
    EXPECT_EQ(silent.state(), QLocalSocket::ConnectedState);

    // Past the wait the timer drops both, without the program's help.
    g_now += 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.WaitingConnections() == 0; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return silent.state() == QLocalSocket::UnconnectedState &&
                   halfway.state() == QLocalSocket::UnconnectedState;
        },
        2000));
    EXPECT_TRUE(received.isEmpty());

    CSingleInstance later(name);
    bool sent = false;
    std::thread sender([&] { sent = later.HandOver(L"/home/ann/c.png", 5000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(first.WaitingConnections(), 0);
    NSetTickSource(nullptr);
}

TEST(SingleInstanceTest, WithoutAWritableFolderTheProgramRunsAlone) {
    TestApp();
    CSingleInstance nowhere(QStringLiteral("/proc/no-such-folder/wqd_app"));
    EXPECT_EQ(nowhere.Start(), CSingleInstance::Alone);
}

TEST(SingleInstanceTest, WithNobodyListeningAHandOverGivesUp) {
    TestApp();
    test::TempFolder folder;
    CSingleInstance lone(QString::fromStdString((folder / "wqd_appnone").string()));
    EXPECT_FALSE(lone.HandOver(L"/a.png", 200));
}

} // namespace
} // namespace kiln
