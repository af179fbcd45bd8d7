#pragma once
// What the object panel decides without a window: its caption by the face the view shows, its
// Object and Select menus as one table with the rules that enable their items when a menu opens,
// the recent-font list a new text object updates, the stretch percentage a text gives, and the
// screen-tone line presets of the 1-bit output rule.
#include "core/engine/manga_vector_prop.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kiln {

class CDither;
class CMangaEngine;
class CMangaUndo;

// The ObjectStr id of the caption: 0 no document, 1 a raster layer's information, 2 an object list.
int ObjectCaptionId(int viewMode);

enum class TObjectMenu { Object, Select };

// When an item may run (n objects, L locked, "one" = exactly one selected).
enum class TObjectItemRule {
    Always,           // whenever its menu opens on a vector layer
    Unlocked,         // not L
    NoComicGuide,     // the page holds no comic guide yet
    Duplicate,        // not L, one, n > 0
    Edit,             // not L, n > 0
    Property,         // not L, n > 0 and one; or several selected, all text
    Import,           // not L, n = 0
    Export,           // n > 0
    Convert,          // one, and an active object
    ToFrame,          // one; the active object a polygon or a rectangular frame
    ToPolygon,        // one; the active object a frame
    ToFrameRect,      // one; the active object a frame whose vertices make an upright rectangle
    CopyImage,        // one; the active object an image or a text
    Movable,          // an active object that may move (not a comic guide)
    SelectionPartial, // the selected count differs from n
};

struct TObjectMenuEntry {
    TObjectMenu menu;
    // 1 an item of the menu, 2 an item of the submenu above it.
    int level;
    // Null for a separator.
    const char* name;
    // Japanese as laid out; the panel's caption table holds the other languages.
    const wchar_t* caption;
    TObjectItemRule rule;
};

std::span<const TObjectMenuEntry> ObjectMenuTable();
const TObjectMenuEntry* FindObjectMenuEntry(std::string_view name);

// What the rules read of the active page when a menu opens.
struct TObjectMenuState {
    // The active layer is a vector layer.
    bool vector = false;
    bool locked = false;
    int count = 0;
    int selected = 0;
    // Several objects selected, every one a text object.
    bool allText = false;
    // The active object's kind; empty without one.
    std::optional<TVectorType> active;
    // The active object's vertices make an upright rectangle.
    bool activeRect = false;
    bool comicGuide = false;
};

// The state of a page (null: no document).
TObjectMenuState ObjectMenuState(const CMangaEngine* page);
bool ObjectItemEnabled(const TObjectMenuEntry& entry, const TObjectMenuState& state);

// The ten recent font faces, most recent first: the face moves to the front (its last match
// leaves its place), or enters there and the oldest drops out.
void UpdateRecentFont(std::array<std::wstring, 10>& fonts, const std::wstring& font);

// A stretch percentage typed by the artist: a number above 0; anything else gives nothing.
std::optional<double> StretchPercent(std::wstring_view text);

// Scales the selected objects of the active vector layer by the typed percentages, about the page
// origin, or with fixed each keeping its top-left, under one "Transform Vector" record: 0x8A0.
// 0, and nothing pushed, when either text is no percentage or the layer is no vector layer.
int StretchObjects(CMangaEngine* page, CMangaUndo& undo, std::wstring_view x, std::wstring_view y,
                   bool fixed);

// The screen-tone rulings offered, top to bottom.
inline constexpr std::array<int, 8> kHalftonePresets = {80, 70, 60, 50, 40, 30, 20, 10};
// A right click (or a Ctrl click) on a 1-bit layer's information offers the presets while the
// rule is screen tone.
bool HalftonePresetsShown(bool rightOrCtrl, const CMangaEngine* page, const CDither& rule);
// The rule becomes screen tone at the ruling, at the page's resolution (600 without a page).
void SetHalftoneLine(CDither& rule, int lines, const CMangaEngine* page);

} // namespace kiln
