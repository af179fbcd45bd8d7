// One program per user: the hand-over message and the socket between a first and a later start.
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

TEST(HandOverTest, AMessageCarriesTheWholePath) {
    // Past the old 259-character cut, with characters outside the basic plane.
    const QString path = "/home/ann/" + QString(300, QChar('x')) + QString::fromUcs4(U"/\U0001F600.png");
    const QByteArray message = EncodeHandOver(path);
    ASSERT_EQ(message.size(), 8 + path.size() * 2);
    EXPECT_EQ(message.left(4), QByteArray("\x06\x48\x06\x48", 4));
    QString decoded;
    ASSERT_TRUE(DecodeHandOver(message, &decoded));
    EXPECT_EQ(decoded, path);
    ASSERT_TRUE(DecodeHandOver(EncodeHandOver(QString()), &decoded));
    EXPECT_TRUE(decoded.isEmpty());
}

TEST(HandOverTest, AnythingElseIsNoHandOver) {
    const QByteArray good = EncodeHandOver("/a.png");
    QString path = "kept";
    QByteArray otherWord = good;
    otherWord[0] = 0x07;
    QByteArray oddCount = good;
    oddCount[4] = 3;
    QByteArray huge = good;
    huge[7] = 0x7f;
    for (const QByteArray& bad :
         {otherWord, oddCount, huge, good.left(10), good + "xx", QByteArray("\x06\x48"), QByteArray()})
        EXPECT_FALSE(DecodeHandOver(bad, &path));
    EXPECT_EQ(path, "kept");
    // A NUL ends the path.
    ASSERT_TRUE(DecodeHandOver(EncodeHandOver(QString("/a.png") + QChar(0) + "junk"), &path));
    EXPECT_EQ(path, "/a.png");
}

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
    std::thread sender([&] { sent = second.HandOver("/home/ann/b.png", 5000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    sender.join();
    EXPECT_TRUE(sent);
    ASSERT_EQ(received.size(), 1);
    QString path;
    ASSERT_TRUE(DecodeHandOver(received[0], &path));
    EXPECT_EQ(path, "/home/ann/b.png");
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
    halfway.write(EncodeHandOver("/a.png").left(9));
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
    std::thread sender([&] { sent = later.HandOver("/home/ann/c.png", 5000); });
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
    EXPECT_FALSE(lone.HandOver("/a.png", 200));
}

} // namespace
} // namespace kiln
