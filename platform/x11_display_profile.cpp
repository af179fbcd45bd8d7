/*
 * Copies the ICC profile from a property of the X11 root window into a file and answers the file's
 * path. X11DisplayProfile finds the root window and the property's atom, fetches the bytes, checks
 * them and only then writes. InstallDisplayProfileLookup wraps this in a function that finds Qt's
 * connection and screen number anew at each call. Every failure on the way ends in an empty path.
 */
#include "platform/x11_display_profile.h"

#include "core/base/display_profile.h"
#include "core/base/file_replace.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace kiln {
namespace {

constexpr std::string_view kProfileAtom = "_ICC_PROFILE";
// An ICC profile starts with a 128-byte header whose bytes 36 to 39 read "acsp".
constexpr size_t kIccHeaderBytes = 128;
constexpr size_t kIccSignatureOffset = 36;

// Walks the connection's screens in order, counting up to the wanted number; a number out of range
// gives XCB_WINDOW_NONE.
xcb_window_t RootOf(xcb_connection_t* connection, int screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; xcb_screen_next(&it), ++i)
        if (i == screen) return it.data->root;
    return XCB_WINDOW_NONE;
}

// xcb replies are allocated with malloc and belong to the caller, hence free as the deleter.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

std::filesystem::path X11DisplayProfile(xcb_connection_t* connection, int screen,
                                        const std::filesystem::path& folder) {
    if (!connection || xcb_connection_has_error(connection)) return {};
    const xcb_window_t root = RootOf(connection, screen);
    // The 1 asks for an existing atom only: if no client ever made the name, the answer is
    // XCB_ATOM_NONE and no atom is created.
    const ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(kProfileAtom.size()), kProfileAtom.data()),
            nullptr),
        &std::free);
    if (root == XCB_WINDOW_NONE || !atom || atom->atom == XCB_ATOM_NONE) return {};
    // The length is counted in 4-byte units, so the 16 MiB limit is requested as 4194304.
    const ReplyPtr<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                uint32_t(kMaxDisplayProfileBytes / 4)),
                               nullptr),
        &std::free);
    // Bytes left over mean the property exceeds the limit; a truncated profile is refused, not
    // written.
    if (!property || property->format != 8 || property->bytes_after != 0) return {};
    const size_t size = size_t(xcb_get_property_value_length(property.get()));
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(property.get()));
    // The size is tested first, so the comparison at bytes 36 to 39 stays inside the data.
    if (size < kIccHeaderBytes || std::memcmp(bytes + kIccSignatureOffset, "acsp", 4) != 0) return {};
    const std::filesystem::path path = folder / kDisplayProfileFile;
    // The bytes lie within the reply, so they must be written before property goes out of scope.
    if (!ReplaceFileContents(path, std::string_view(bytes, size))) return {};
    return path;
}

void InstallDisplayProfileLookup(const std::filesystem::path& settingsFolder) {
    // The folder is captured by value because the lookup outlives this call and its reference
    // parameter.
    NSetDisplayProfileLookup([settingsFolder]() -> std::filesystem::path {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11) return {};
        // The screen that DISPLAY names, as Qt opened it.
        char* host = nullptr;
        int display = 0, screen = 0;
        // A display name that cannot be parsed falls back to screen 0.
        if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
        std::free(host);
        return X11DisplayProfile(x11->connection(), screen, settingsFolder);
    });
}

} // namespace kiln
