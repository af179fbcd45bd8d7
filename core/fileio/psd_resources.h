#pragma once
// The image resource blocks a saved PSD carries, each appended whole ("8BIM", id, padded
// name, size, data, padding) to the resource section being built: resolution (1005), target
// layer (1024), JPEG thumbnail (1036), guides (1032) and ICC profile (1039).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

class CImage32;
class CMangaCore;

// Codes an image as a JPEG into a new block from the C allocator (the writer frees it);
// false, with no block, when it cannot.
using TPSDThumbEncoder = bool (*)(const CImage32* image, uint8_t** block, size_t* length);
// The program's encoder: SaveJpegStream at quality 90.
bool SaveJpegCallback(const CImage32* image, uint8_t** block, size_t* length);

// One block of the id with its name and data.
void AppendResource(std::vector<uint8_t>& out, uint16_t id, const char* name, const uint8_t* data,
                    size_t size);
// Horizontal and vertical dpi as 16.16 fixed point, pixels per inch, widths shown in cm.
void SetResolutionResource(std::vector<uint8_t>& out, int dpi);
void SetTargetResource(std::vector<uint8_t>& out, uint16_t index);
// False, nothing appended, when there is no image or the encoder makes no JPEG: a thumbnail
// block without picture helps no reader.
bool SetThumbResource(std::vector<uint8_t>& out, const CImage32* image, TPSDThumbEncoder encoder);
// Nothing when the page has no guides; a guide's location is its position x 32, truncated.
void SetGuideResource(std::vector<uint8_t>& out, const CMangaCore& page);
// Nothing for an empty profile.
void SetICCResource(std::vector<uint8_t>& out, const std::vector<uint8_t>& profile);

} // namespace kiln
