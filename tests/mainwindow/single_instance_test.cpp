// One program per user: the hand-over message and the socket between a first and a later start.
#include "app/mainwindow/single_instance.h"

#include "base/test_files.h"
#include "platform/qt_test_app.h"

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
