#pragma once
// What the export settings ask before a flat picture is written: whether transparency is kept
// (PNG only) and the JPEG quality. The document window prepares it for one save; when there is
// neither choice nothing is asked. The quality label turns red below 80, where JPEG artefacts
// start to show.
#include <string>

namespace kiln {

class CExportOptions {
public:
    static constexpr int kMinQuality = 5;
    static constexpr int kMaxQuality = 95;
    static constexpr int kWarnBelow = 80;

    // Sets the controls for one save: the transparency box from alpha, enabled only when
    // alphaAllowed; the quality controls enabled for a quality other than 0 (no JPEG), the
    // slider at it. False when there is nothing to ask: the dialog is not shown.
    bool Prepare(bool alphaAllowed, bool alpha, int quality);
    // The slider moved; positions outside its range are held at its ends.
    void SetQuality(int position);
    // OK: the box into *alpha, and the slider into *quality when the quality was asked.
    void Accept(bool* alpha, int* quality) const;

    // "75%".
    std::wstring QualityText() const;
    bool QualityWarning() const { return quality < kWarnBelow; }
    // The status line: "2000 * 1000 (32bpp)".
    static std::wstring StatusText(int pageWidth, int pageHeight);

    bool alphaChecked = false;
    bool alphaEnabled = true;
    bool qualityEnabled = true;
    int quality = 80;
};

} // namespace kiln
