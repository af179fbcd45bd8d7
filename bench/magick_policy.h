#pragma once
// Debian's ImageMagick policy refuses pictures of a full page (256 MiB of memory, 1 GiB of
// disk); benchmarks that hand such a page to ImageMagick write a policy of their own into dir
// and point ImageMagick at it.
#include <cstdlib>
#include <filesystem>
#include <fstream>

inline void UseOwnMagickPolicy(const std::filesystem::path& dir) {
    std::ofstream(dir / "policy.xml")
        << "<policymap><policy domain=\"resource\" name=\"memory\" value=\"16GiB\"/>"
           "<policy domain=\"resource\" name=\"map\" value=\"16GiB\"/>"
           "<policy domain=\"resource\" name=\"disk\" value=\"64GiB\"/>"
           "<policy domain=\"resource\" name=\"area\" value=\"4GP\"/>"
           "<policy domain=\"resource\" name=\"width\" value=\"64KP\"/>"
           "<policy domain=\"resource\" name=\"height\" value=\"64KP\"/></policymap>\n";
    ::setenv("MAGICK_CONFIGURE_PATH", dir.c_str(), 1);
}
