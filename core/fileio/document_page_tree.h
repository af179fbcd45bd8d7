#pragma once
// The page's part of the document tree: the root element "Tolvex" with the page size,
// resolution and background, and its children "CreateTime", "UpdateTime", "Thumb", "Snaps",
// "Guides", "ComicGuide" and the "active" index of "Layers". Each writer appends its element
// (or sets the root's attributes) with the keys in the order the file keeps them; each reader
// takes the root, finds its element by name and applies what it holds, with the default of
// every key for an absent or empty value.
//
// A reader answers false for a malformed number (see document_values.h) in a key that has no
// fallback: the document then fails to open as a whole rather than open with a guessed page.
#include <cstdint>

#include <tinyxml2.h>

namespace kiln {

class CMangaCore;
class CMangaEngine;

// Root attributes "width", "height", "dpi", "checkerBG", "bgColorR", "bgColorG", "bgColorB".
void WriteRootAttributes(const CMangaCore& page, tinyxml2::XMLElement* root);
// Re-creates the page at the stored size (its layers and selections go; the page clamps the
// size), then sets the resolution, checker flag and background. False, page untouched, when a
// number is malformed.
bool ReadRootAttributes(const tinyxml2::XMLElement* root, CMangaEngine* page);

// "CreateTime": the page's creation time, stamped with now first when it is not set yet.
void WriteCreateTime(CMangaCore& page, int64_t now, tinyxml2::XMLElement* root);
bool ReadCreateTime(const tinyxml2::XMLElement* root, CMangaCore& page);
// "UpdateTime": now and the revision counter, which this save raises by one.
void WriteUpdateTime(CMangaCore& page, int64_t now, tinyxml2::XMLElement* root);
bool ReadUpdateTime(const tinyxml2::XMLElement* root, CMangaCore& page);

// The thumbnail size of a page: the longer side 256, the shorter one in proportion, at least 1.
void ThumbSize(int pageWidth, int pageHeight, int* width, int* height);
// "Thumb" naming the record "thumb" that holds the thumbnail's pixels.
void WriteThumb(int width, int height, tinyxml2::XMLElement* root);

// "Snaps": the saved snap rulers. Reading empties the page's list first, also when the element
// is absent, and takes at most the first kMaxReadSnaps; the rest are counted into leftOut.
constexpr int kMaxReadSnaps = 10;
void WriteSnaps(const CMangaEngine& page, tinyxml2::XMLElement* root);
bool ReadSnaps(const tinyxml2::XMLElement* root, CMangaEngine& page, int32_t* leftOut = nullptr);

// "Guides": the guide lines. Reading empties the page's list first, also when it is absent.
void WriteGuides(const CMangaCore& page, tinyxml2::XMLElement* root);
bool ReadGuides(const tinyxml2::XMLElement* root, CMangaCore& page);

// "ComicGuide", written only while the page has a comic page guide; when it is read the page
// has one, when it is absent the page's guide stays as it was.
void WriteComicGuide(const CMangaCore& page, tinyxml2::XMLElement* root);
bool ReadComicGuide(const tinyxml2::XMLElement* root, CMangaCore& page);

// "Layers" with its "active" index (-1 for a page without layers); the caller appends the
// "Layer" children. Returns the new element.
tinyxml2::XMLElement* WriteLayers(const CMangaEngine& page, tinyxml2::XMLElement* root);
// The stored active index, or fallback when it is absent, empty or malformed.
int ReadLayersActive(const tinyxml2::XMLElement* layers, int fallback);

} // namespace kiln
