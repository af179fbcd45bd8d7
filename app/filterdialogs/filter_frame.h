#pragma once
// The frame every filter dialog of the Filter menu shares, without Qt: the execute road (the
// view previews on its work images while the dialog is up; OK filters the active layer), the
// filter of the active layer as one undo step, and the live preview on the work images. A
// dialog supplies its label, its depths and its core filter through CFilterDialog.
#include "core/engine/layer_types.h"
#include "core/image/image_tile.h"

#include <functional>
#include <string>

namespace kiln {

class CFilterTarget;
struct CFilterInfo;

// The step of OK's filter that writes the layer; empty when there is nothing to write.
using TFilterWrite = std::function<void()>;

class CFilterDialog {
public:
    virtual ~CFilterDialog() = default;

    // Shows the dialog modally; true when it closed with OK.
    virtual bool ShowModal() = 0;
    // The undo label ("Filter (Gauss)") and the name of its timing lines ("Gauss").
    virtual std::string UndoLabel() const = 0;
    virtual std::wstring TimingName() const = 0;
    // The layer depths the filter works on.
    virtual bool Supports(TLayerType type) const = 0;
    // The core filter at the dialog's settings, its lengths times scale (a preview at a smaller
    // mipmap level scales them down).
    virtual void Run(const CFilterInfo& info, CImageTile32& image, double scale) = 0;
    virtual void Run(const CFilterInfo& info, CImageTile8& image, double scale) = 0;
    virtual void Run(const CFilterInfo&, CImageTile1&, double) {}
    // OK's filter of the layer in two steps, with the undo record taken between them. Prepare may
    // work aside, only reading the layer, and answers the write; an empty one when the artist
    // stopped it from the progress window or memory ran short, and nothing is then recorded or
    // changed. By default nothing is prepared and the write is Run at scale 1.
    virtual TFilterWrite Prepare(const CFilterInfo& info, CImageTile32& image) {
        return [this, &info, &image] { Run(info, image, 1.0); };
    }
    virtual TFilterWrite Prepare(const CFilterInfo& info, CImageTile8& image) {
        return [this, &info, &image] { Run(info, image, 1.0); };
    }
    virtual TFilterWrite Prepare(const CFilterInfo& info, CImageTile1& image) {
        return [this, &info, &image] { Run(info, image, 1.0); };
    }
    // Whether Prepare stops when the progress window's Cancel is pressed: the window offers it.
    virtual bool Stoppable() const { return false; }
    // How many level pixels away the filter reads a pixel's neighbours at the preview's scale.
    // A dialog that knows previews the visible part grown by that much, so that the window shows
    // what OK will write there; the others (-1) preview the visible part as it is.
    virtual int PreviewReach(double) const { return -1; }
};

// The execute function's road on the document it is handed: the view previews while the dialog is shown, OK
// filters the active layer and tells the main window (layer view and navigator), and on OK and Cancel alike
// the preview ends and the window is repainted from the page.
void FilterExecute(const CFilterTarget& target, CFilterDialog& dialog);
// The dialog's filter of the active layer between the undo bracket, with the selection as its
// mask, under the progress window; a depth the dialog does not support, or a filter stopped
// while it prepared, changes nothing and records nothing. Its duration goes to the debug log as
// "<name> 32: " or "<name> 8: ".
void FilterApply(const CFilterTarget& target, CFilterDialog& dialog);
// The live preview: the work image is copied again from the layer (only what the last preview
// changed, for a dialog that knows its reach), filtered within the visible part of the selection
// (grown by the reach) when filtered is set (else left as the layer shows), and the window
// repainted; the three durations go to the debug log.
void FilterPreview(const CFilterTarget& target, CFilterDialog& dialog, bool filtered);

} // namespace kiln
