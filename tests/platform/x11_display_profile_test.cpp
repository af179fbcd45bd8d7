#include "platform/x11_display_profile.h"

#include "base/test_files.h"
#include "core/base/display_profile.h"
#include "qt_test_app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kiln {
namespace {

using test::ReadBytes;
using test::RunCommand;
using test::TempFolder;

const std::filesystem::path kProfile = "/usr/share/color/icc/colord/Gamma6500K.icc";

// An X server of our own for the length of a test, on a display number it picks itself.
class XvfbServer {
public:
    XvfbServer() {
        int report[2];
        if (::pipe(report) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            const std::string fd = std::to_string(report[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                     "64x64x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(report[1]);
        char c = 0;
        while (::read(report[0], &c, 1) == 1 && c != '\n') number_ += c;
        ::close(report[0]);
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Running() const { return !number_.empty(); }
    std::string Display() const { return ":" + number_; }
    // Sets the root window's property with xprop, which takes at most 64 values.
    void SetPropertyWithXprop(const std::string& values) const {
        RunCommand("DISPLAY=" + Display() + " xprop -root -f _ICC_PROFILE 8c -set _ICC_PROFILE " + values);
    }

private:
    pid_t pid_ = -1;
    std::string number_;
};

// Publishes a profile as a colour manager does: the file's bytes, 8 bits each, on the root
// window of the first screen.
void PublishProfile(xcb_connection_t* connection, const std::vector<unsigned char>& profile) {
    ASSERT_GT(profile.size(), 128u);
    const std::string name = "_ICC_PROFILE";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr);
    ASSERT_NE(atom, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
                        uint32_t(profile.size()), profile.data());
    std::free(atom);
    xcb_flush(connection);
}

TEST(X11DisplayProfileTest, TheRootWindowsProfileIsWrittenToTheSettingsFolder) {
    XvfbServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(server.Display().c_str(), &screen);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    TempFolder folder;

    EXPECT_TRUE(X11DisplayProfile(connection, screen, folder.path()).empty()); // no colour manager
    server.SetPropertyWithXprop("110,111,116,32,73,67,67");                    // "not ICC"
    EXPECT_TRUE(X11DisplayProfile(connection, screen, folder.path()).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / kDisplayProfileFile));

    const std::vector<unsigned char> profile = ReadBytes(kProfile);
    PublishProfile(connection, profile);
    const std::filesystem::path path = X11DisplayProfile(connection, screen, folder.path());
    EXPECT_EQ(path, folder / kDisplayProfileFile);
    EXPECT_EQ(ReadBytes(path), profile);
    xcb_disconnect(connection);
}

// In a forked process, a Qt application on the X server's display finds the profile through
// the installed lookup.
[[noreturn]] void LookUpWithQtOn(const std::string& display, const std::filesystem::path& folder) {
    qputenv("DISPLAY", display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int argc = 1;
    char name[] = "tests_platform";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    InstallDisplayProfileLookup(folder);
    NSetDisplayProfilePathAuto();
    std::exit(NDisplayProfilePath() == folder / kDisplayProfileFile ? 0 : 1);
}

// A death test's suite runs before the others, so no test has started the tests' application yet.
TEST(X11DisplayProfileDeathTest, OnX11TheInstalledLookupReadsTheRootWindow) {
    // The child is forked here and must start a Qt application of its own.
    if (QCoreApplication::instance())
        GTEST_SKIP() << "the tests' application runs already: run this test alone";
    XvfbServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    xcb_connection_t* connection = xcb_connect(server.Display().c_str(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const std::vector<unsigned char> profile = ReadBytes(kProfile);
    PublishProfile(connection, profile);
    TempFolder folder;
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(LookUpWithQtOn(server.Display(), folder.path()), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(folder / kDisplayProfileFile), profile);
    xcb_disconnect(connection);
}

TEST(X11DisplayProfileTest, WithoutX11ThePathStaysEmpty) {
    TestApp(); // the offscreen platform, as under Wayland: no root window to ask
    TempFolder folder;
    InstallDisplayProfileLookup(folder.path());
    NSetDisplayProfilePath({});
    NSetDisplayProfilePathAuto();
    EXPECT_TRUE(NDisplayProfilePath().empty());
    NSetDisplayProfileLookup(nullptr);
}

} // namespace
} // namespace kiln
