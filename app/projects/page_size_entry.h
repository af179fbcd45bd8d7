#pragma once
// The page-size controls the new-project and add-page dialogs share: width and height typed in
// pixels, centimetres or inches, a comic format that enters its size in centimetres, the
// resolution text, the first-layer kind, and the status line "W * H pixel". The size is kept in
// pixels and shown in each side's unit; a typed size clears the format. The dialogs copy these
// fields to and from their widgets.
#include "app/widgets/number_field.h"
#include "core/base/unit_size_manager.h"

#include <string>

namespace kiln {

class CMangaProjectView;

class CPageSizeEntry {
public:
    // formats: how many comic formats the format list offers (2 or 4).
    explicit CPageSizeEntry(int formats, wchar_t separator = L'.');

    // Both units pixel and the size 512 x 512, as at creation.
    void Reset();
    // Units, resolution, format and layer kind from the project, then its size in its units.
    void GetSetting(const CMangaProjectView& project);
    // The resolution text as a whole number.
    bool Dpi(int* dpi) const;

    void EditWidthChanged(const std::wstring& text);
    void EditHeightChanged(const std::wstring& text);
    void SelectUnitX(int unit);
    void SelectUnitY(int unit);
    // A format entered in centimetres; its texts exactly as the list names them ("21.0").
    void SelectType(int index);
    // Typed or chosen resolution: centimetres and inches keep their physical size.
    void DpiTyped(const std::wstring& text);
    // A chosen resolution that keeps the pixels and rewrites the texts.
    void DpiChosenKeepPixels(const std::wstring& text);

    double PixelWidth() const { return m_size.Width(); }
    double PixelHeight() const { return m_size.Height(); }
    std::wstring StatusText() const;

    CNumberText widthEdit;
    CNumberText heightEdit;
    CChoiceValue unitX;
    CChoiceValue unitY;
    std::wstring dpiText = L"600";
    int typeIndex = 0;
    int layerIndex = 0;

private:
    int m_formats;
    CUnitSizeManager m_size;
};

} // namespace kiln
