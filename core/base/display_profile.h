#pragma once
// The remembered path of the display's ICC profile. Finding it is a platform service: the
// platform layer installs a lookup, and core only stores and hands out what it answered.
#include <filesystem>
#include <functional>

namespace kiln {

// Answers the path of the first ICC profile the system reports for the screen, or an empty
// path when it reports none.
using DisplayProfileLookup = std::function<std::filesystem::path()>;

// Installs the platform's lookup; nullptr removes it.
void NSetDisplayProfileLookup(DisplayProfileLookup lookup);
void NSetDisplayProfilePath(const std::filesystem::path& path);
// Remembers the profile the installed lookup finds. With no lookup installed, or when the
// system reports no profile, the remembered path stays as it was.
void NSetDisplayProfilePathAuto();
// A copy of the remembered path, empty until one was set or found.
std::filesystem::path NDisplayProfilePath();

} // namespace kiln
