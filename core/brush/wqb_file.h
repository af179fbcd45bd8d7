#pragma once
// The single-brush file ".wqb": one brush exported to travel to another machine, a packer
// container holding the brush's "Brush" element and, for a script brush, its script or, for a
// tip-image brush, its tip image file. Importing restores the embedded file under a free name
// beside the user's own files, never over one of them.
#include <filesystem>
#include <string>

namespace kiln {

class CBrushInfo;

// Embedded files larger than these are left out on export and refused on import.
constexpr uint64_t kWqbPropertyMax = uint64_t(1) << 20;
constexpr uint64_t kWqbTipFileMax = uint64_t(64) << 20;

// tipFolder ends in a separator. False when the file cannot be written; an old file at path
// then stays as it was.
bool SaveWQB(const std::filesystem::path& path, const CBrushInfo* brush, const std::wstring& tipFolder);
// Fills brush from the file. False, with the reason in error when given, when the file cannot be
// opened, carries a format number other than 12345, holds no readable "Brush" settings (it is
// not a brush file), or an embedded file cannot be restored (nothing of it is left then).
bool OpenWQB(const std::filesystem::path& path, CBrushInfo* brush, const std::wstring& tipFolder,
             std::string* error = nullptr);

} // namespace kiln
