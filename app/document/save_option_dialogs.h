#pragma once
// The option dialogs a save asks before it writes a flat picture or a PSD file. They are built
// with the program's other small dialogs, which link after the document window, so the main
// window hands the document windows an object of this interface (CDocDialogs::SaveOptionDialogs).
// Each call prepares its dialog from what it is given, shows it modally and answers false when
// the dialog ends with anything but OK; only then are the choices written back.
namespace kiln {

class CMangaEngine;

// The export settings (TFormExport).
struct TExportChoice {
    // CheckBoxAlpha may be used (enabled); its state, in and out.
    bool allowAlpha = false;
    bool alpha = false;
    // TrackBarJpeg's position 5..95, in and out; 0 for a file that is no JPEG, which disables
    // LabelJpeg, LabelJpegValue and TrackBarJpeg and leaves the slider where it was.
    int quality = 0;
    // The size the picture is written at, for the dialog's status line.
    int width = 0;
    int height = 0;
};

// What the PSD options (TFormPSDOption) are prepared with: the page range group disabled,
// CheckBoxColor and CheckBoxCombine enabled as given (CheckBoxCombine keeps its own state), then
// UpdateControl for the page.
struct TPSDOptionRequest {
    CMangaEngine* page = nullptr;
    // The page has a 1- or 8-bit layer drawn in a colour other than black or white.
    bool colorEnabled = false;
    // The page has more than one layer.
    bool combineEnabled = false;
};

// The PSD options' answer, with the dialog's defaults; a project's export also takes the range.
struct TPSDOptionChoice {
    bool compress = true;         // CheckBoxCompress: PackBits
    bool forceBlackWhite = false; // CheckBoxColor: layer colours forced to black or white
    bool ignoreHalftone = false;  // CheckBoxHalftone: screen tones as grey
    bool combine = true;          // CheckBoxCombine: the page merged into one layer
    bool ignoreText = false;      // CheckBoxIgnoreText: text left out of the merged layer
    int depth = 32;               // ComboBoxBpp: a merged layer of 32-bit colour or 8-bit grey
    int begin = 1;                // UpDownBegin and UpDownTo: the project's pages
    int end = 1;
};

class CSaveOptionDialogs {
public:
    virtual ~CSaveOptionDialogs() = default;
    virtual bool ExportDialog(TExportChoice& choice) = 0;
    virtual bool PSDOptionDialog(const TPSDOptionRequest& request, TPSDOptionChoice& choice) = 0;
};

} // namespace kiln
