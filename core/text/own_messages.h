#pragma once
// The program's own run-time texts: what it says beyond the engine catalogue and the windows'
// message tables, whose ids keep exactly the texts those tables are known by (an id past them
// stays empty). Why a tool or command cannot act, what a file read left out or could not read,
// and a few list items, each in Japanese, English and Simplified Chinese. The engine and the
// windows both ask here, by name.
#include <string>

namespace kiln {

enum TOwnMessage : int {
    // Why the tool cannot act on the active layer's kind, in the status line.
    OwnToolNeedsRasterLayer,
    OwnToolNeedsVectorLayer,
    OwnDivideNeedsFrames,
    // A command refused while a transform is open.
    OwnSettleTransform,
    // The folder chooser's title of the exports.
    OwnChooseFolder,
    // What a full page or layer left out of a document read; the count follows.
    OwnMaterialsLeftOut,
    OwnSnapsLeftOut,
    // The add-page dialog's two-page spread templates.
    OwnProMangaSpread,
    OwnDoujinMangaSpread,
    // Brush and pattern files: the tips a brush leaves out (the count follows), a file that does
    // not read, a picture that is damaged or of a kind not read.
    OwnBrushTipsLeftOut,
    OwnFileUnreadable,
    OwnPictureDamaged,
    // Why a vector layer file did not read; "%0" of the number's reason is its line.
    OwnVectorBadNumber,
    OwnVectorBadNumberOnLine,
    OwnVectorNoScenes,
    OwnVectorNotXml,
    OwnVectorNoRoot,
    OwnVectorMemory,
    // What a full vector layer left out; the count follows.
    OwnVectorObjectsLeftOut,
    kOwnMessageCount
};

// The text in the current language (any index but English and Chinese gives Japanese); empty
// for an id outside the table. Markers are left in place.
std::wstring OwnStr(TOwnMessage id);

} // namespace kiln
