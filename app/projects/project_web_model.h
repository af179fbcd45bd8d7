#pragma once
// The rules of the web-size export options: the size limit (at most 5000 pixels a side, the
// height following the width while the proportions are kept), the colour depth (JPEG has colour
// only), the format, and the page range of the project. The size and the proportions are kept in
// the settings folder "ProjectWebWindow"; the size is written only as two whole numbers.
#include <string>

namespace kiln {

class CConfigFile;
class CMangaProjectView;

class CProjectWebModel {
public:
    static constexpr int kMaxSide = 5000;
    enum TFormat { FormatPNG = 0, FormatJPEG = 1 };

    // A missing key keeps the default.
    void ReadConfig(CConfigFile& config);
    // Neither size is written unless both are whole numbers.
    void SaveConfig(CConfigFile& config) const;

    void WidthChanged(const std::wstring& text);
    void HeightChanged(const std::wstring& text);
    void AspectChanged(bool on);
    void FormatSelected(int index);
    // Before each showing: grey, PNG, the project's whole page range; numbers offered only when
    // the project shows them.
    void Prepare(const CMangaProjectView& project);

    // What the export reads after OK: each side held within 1..5000; false, and nothing to
    // write, when either text is not a whole number.
    bool ExportSize(int* width, int* height) const;

    std::wstring widthText = L"512";
    std::wstring heightText = L"512";
    bool aspect = true;
    // 0 32-bit colour, 1 8-bit grey.
    int bppIndex = 0;
    bool bppEnabled = true;
    int formatIndex = FormatPNG;
    bool nombreEnabled = false;
    int rangeMin = 1;
    int rangeMax = 1;
    int rangeBegin = 1;
    int rangeEnd = 1;

private:
    static void Follow(std::wstring& changed, std::wstring& other, bool aspect);
};

} // namespace kiln
