// The running program's side of the hand-over, wired as the program wires it: whatever any
// process of the user writes to the socket, the program stays up and keeps its memory, each bad
// message is dropped with a line in the debug log, and a good message after them opens its file.
#include "app/mainwindow/single_instance.h"
#include "core/base/path_text.h"
#include "core/base/tick.h"
#include "main_form_open_fixture.h"

#include <QLocalSocket>
#include <QTest>

#include <csignal>
#include <fstream>
#include <future>
#include <random>
#include <thread>

namespace kiln {
namespace {

std::string Units(std::initializer_list<uint16_t> units) {
    std::string bytes;
    for (const uint16_t unit : units) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

// A message with the program's header and any count and text.
std::string Message(uint32_t count, const std::string& text) {
    std::string message = EncodeHandOver(L"");
    for (int i = 0; i < 4; ++i) message[4 + i] = char((count >> (8 * i)) & 0xFF);
    return message + text;
}

// Resident memory of this process, in bytes.
int64_t Resident() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class HandOverGuardTest : public MainFormOpenFixture {
protected:
    HandOverGuardTest() {
        // A sender the program cuts off must not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        // No connection goes stale however slowly the machine runs: only the limit drops them.
        NSetTickSource([] { return 0u; });
        form.DebugLog().Show([this](const std::wstring& line) { debugLog.push_back(line); });
        QObject::connect(&instance, &CSingleInstance::HandedOver, &form, &TMainForm::WMCOPYDATA);
        instance.SetLog([this](const std::wstring& line) { form.DebugLog().PushString(line); });
        EXPECT_EQ(instance.Start(), CSingleInstance::First);
    }

    // Sends the bytes from another thread, as another process would, while this one serves;
    // waits until the program has said something more in the debug log.
    void SendAndWaitForALine(const std::string& bytes) {
        const size_t before = debugLog.size();
        auto sent = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (!socket.waitForConnected(5000)) return;
            socket.write(bytes.data(), qint64(bytes.size()));
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
            }
            if (socket.state() == QLocalSocket::ConnectedState) socket.waitForDisconnected(5000);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return debugLog.size() > before; }, 10000));
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) QTest::qWait(10);
    }
    ~HandOverGuardTest() override { NSetTickSource(nullptr); }

    std::wstring LastLine() const { return debugLog.empty() ? L"" : debugLog.back(); }

    const QString name = QString::fromStdString((files / "wqd_appguard").string());
    CSingleInstance instance{name};
    std::vector<std::wstring> debugLog;
};

TEST_F(HandOverGuardTest, BadMessagesAreDroppedAndAGoodOneStillOpens) {
    const int64_t before = Resident();

    SendAndWaitForALine(Message(4, Units({0xD800, 'a'})));
    EXPECT_EQ(LastLine(), HandOverFaultText(THandOverFault::NotUtf16));
    SendAndWaitForALine(Message(0x7FFFFFFF, "xx"));
    EXPECT_EQ(LastLine(), HandOverFaultText(THandOverFault::CountTooLarge));
    // A valid header whose text runs past its count, then noise alone.
    std::mt19937 random(70);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = char(random());
    SendAndWaitForALine(Message(16, noise));
    EXPECT_EQ(LastLine(), HandOverFaultText(THandOverFault::WrongLength));
    SendAndWaitForALine(noise);
    EXPECT_TRUE(LastLine().starts_with(L"hand-over dropped")) << LastLine();

    const std::string folder = files.path().string();
    const struct {
        std::string path;
        THandOverPathFault fault;
    } paths[] = {
        {folder, THandOverPathFault::NotAFile},
        {"/dev/zero", THandOverPathFault::NotAFile},
        {"/proc/self/mem", THandOverPathFault::Empty},
        {"a.png", THandOverPathFault::Relative},
    };
    for (const auto& p : paths) {
        SendAndWaitForALine(EncodeHandOver(PathBytesText(p.path)));
        EXPECT_EQ(LastLine(), HandOverPathFaultText(p.fault) + L": " + PathBytesText(p.path));
    }

    // 200 connections held open and idle: the oldest beyond the limit go, each said.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    const size_t linesBefore = debugLog.size();
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(name);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return idle.back()->state() == QLocalSocket::ConnectedState; }, 5000));
    }
    // A connection the system took may still wait for the program to accept it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return debugLog.size() - linesBefore == size_t(200 - CSingleInstance::kMaxWaiting); }, 10000));
    EXPECT_EQ(instance.WaitingConnections(), CSingleInstance::kMaxWaiting);
    for (size_t i = linesBefore; i < debugLog.size(); ++i)
        EXPECT_EQ(debugLog[i], L"hand-over dropped: too many connections wait");

    // Nothing of all that reached the artist, and the program kept its memory.
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_TRUE(services.messages.empty());
    EXPECT_LT(Resident() - before, int64_t(64) << 20);

    // While the idle ones still hold their sockets, a later start hands its file over.
    const std::wstring picture =
        Magick("\xE3\x83\x9A\xE3\x83\xBC\xE3\x82\xB8.png", "convert -size 8x6 xc:red OUT");
    CSingleInstance later(name);
    bool sent = false;
    std::thread sender([&] { sent = later.HandOver(picture, 5000); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowCount() == 1; }, 5000));
    sender.join();
    EXPECT_TRUE(sent);
    ASSERT_NE(Last(), nullptr);
    EXPECT_EQ(Last()->Page().title, picture);
    EXPECT_EQ(Recent().front(), picture);
}

} // namespace
} // namespace kiln
