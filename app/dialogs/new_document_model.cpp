/*
 * Holds the state behind a new-document dialog, apart from any widget: size, units and resolution,
 * saved styles, colour profiles and templates. User actions arrive as method calls that change
 * these fields, while m_size keeps the lengths and units in step with the edit texts. Resolution
 * is kept as text and read through Dpi, so a method relying on it must handle a text that is no
 * integer. Accept turns the current tab into a request for a blank page or a template, and
 * ApplyProfile loads the chosen profiles into the engine.
 */
#include "app/dialogs/new_document_model.h"

#include "app/dialogs/paper_formats.h"
#include "app/dialogs/profile_files.h"
#include "app/i18n/message_tables.h"
#include "core/base/file_enum.h"
#include "core/base/file_path.h"
#include "core/base/numeric.h"
#include "core/base/path_text.h"
#include "core/base/rect_fit.h"
#include "core/base/text_convert.h"
#include "core/engine/color_profiles.h"
#include "core/engine/force_resolution.h"
#include "core/engine/manga_core.h"
#include "core/fileio/wqd_thumb.h"
#include "core/image/stretch.h"

#include <algorithm>

namespace kiln {

namespace fs = std::filesystem;

namespace {

// Accept indexes this table by layerIndex, so its order is that of the layer choices.
constexpr TLayerType kLayerKinds[CNewDocumentModel::kLayerItems] = {Layer1bpp, Layer8bpp, Layer32bpp,
                                                                    LayerVector};

// A unit index the size fields know: pixel, centimetre or inch; anything else counts as pixel.
int KnownUnit(int unit) {
    // A range test, which holds only while the pixel and inch indexes enclose the known units.
    return unit >= CUnitSizeManager::UnitPixel && unit <= CUnitSizeManager::UnitInch
               ? unit
               : CUnitSizeManager::UnitPixel;
}

std::vector<std::wstring> ProfileItemsOrUnmanaged(int selectId, const std::vector<std::string>& names) {
    // The two fixed entries take positions 0 and 1, so the first profile name stands at 2. The
    // Select methods subtract kFirstProfileItem from the list index to find the path, so names and
    // paths must also run in the same order.
    std::vector<std::wstring> items{ColorManagementStr(selectId), NewStr(20)};
    for (const std::string& name : names) items.push_back(utf8_to_unicode(name));
    return items;
}

std::wstring SizeText(int width, int height) {
    return std::to_wstring(width) + L" * " + std::to_wstring(height) + L" pixel";
}

} // namespace

CNewDocumentModel::CNewDocumentModel(const CColorProfiles& profiles, fs::path templateFolder,
                                     wchar_t separator)
    : widthEdit(separator), heightEdit(separator), m_profiles(profiles),
      m_templateFolder(std::move(templateFolder)), m_separator(separator) {
    // m_size works on this object's own fields through these addresses, so Init has to precede any
    // other call on it.
    m_size.Init(&widthEdit, &unitX, &heightEdit, &unitY);
    m_size.SetX(2000.0, CMangaCore::kDefaultDpi);
    m_size.SetY(2000.0, CMangaCore::kDefaultDpi);
}

// Makes no range test of its own; Accept deals with zero and below.
bool CNewDocumentModel::Dpi(int* dpi) const {
    return ReadInteger(dpiText, dpi);
}

// UpdateStyle drops the selected style, so deletion is switched off along with it.
void CNewDocumentModel::BeforeShow() {
    UpdateStyle();
    formatIndex = -1;
    deleteEnabled = false;
}

// The profile lists are built at the first show only, and later shows keep the chosen entries.
void CNewDocumentModel::FormShow() {
    if (!m_firstShow) return;
    m_firstShow = false;
    rgbItems = ProfileItemsOrUnmanaged(10, m_profiles.rgbNames);
    cmykItems = ProfileItemsOrUnmanaged(11, m_profiles.cmykNames);
    rgbIndex = cmykIndex = 0;
    UpdateProfileLabel();
}

// The template folder is read again at each activation, so files added or removed meanwhile are
// noticed.
void CNewDocumentModel::FormActivate() {
    UpdateTemplateList();
    PageControlChange(tab);
}

void CNewDocumentModel::PageControlChange(int newTab) {
    tab = newTab == TabTemplate ? TabTemplate : TabSize;
    profilesEnabled = tab == TabSize;
}

// The text is stored even without a readable resolution, but m_size is told only when there is
// one. A typed size no longer counts as a paper format, so the format is deselected.
void CNewDocumentModel::EditWidthChanged(const std::wstring& text) {
    widthEdit.shown = text;
    if (int dpi = 0; Dpi(&dpi)) m_size.OnWidthKeyUp(dpi);
    formatIndex = -1;
}

void CNewDocumentModel::EditHeightChanged(const std::wstring& text) {
    heightEdit.shown = text;
    if (int dpi = 0; Dpi(&dpi)) m_size.OnHeightKeyUp(dpi);
    formatIndex = -1;
}

// The new unit goes into unitX.index first, because the call passes only the resolution and m_size
// finds the choice there. Copying the index back afterwards makes a refused unit fall back to the
// one in force.
void CNewDocumentModel::SelectUnitX(int unit) {
    int dpi = 0;
    if (Dpi(&dpi) && unit == KnownUnit(unit)) {
        unitX.index = unit;
        m_size.OnSelectUnitX(dpi);
    }
    // Without a resolution the unit stays, and so does the list.
    unitX.index = m_size.UnitX();
}

// The height has a unit of its own: a width in centimetres may stand beside a height in inches.
void CNewDocumentModel::SelectUnitY(int unit) {
    int dpi = 0;
    if (Dpi(&dpi) && unit == KnownUnit(unit)) {
        unitY.index = unit;
        m_size.OnSelectUnitY(dpi);
    }
    unitY.index = m_size.UnitY();
}

// An unreadable text, as when the field is being retyped, is kept so that OkEnabled can see it,
// while the size and the format stay as they were.
void CNewDocumentModel::DpiChanged(const std::wstring& text) {
    dpiText = text;
    int dpi = 0;
    if (!Dpi(&dpi)) return;
    m_size.UpdateDpi(dpi);
    formatIndex = -1;
}

void CNewDocumentModel::SelectFormat(int index) {
    int dpi = 0;
    // A format is entered at a resolution; without one it is not taken.
    if (index < 0 || index >= kPaperFormatCount || !Dpi(&dpi)) {
        formatIndex = -1;
        return;
    }
    formatIndex = index;
    const TPaperFormat format = PaperFormat(index);
    // The fields are set directly, since EditWidthChanged and EditHeightChanged would clear
    // formatIndex again. Both units become centimetres whatever was selected, as the format's
    // lengths are in them.
    widthEdit.SetText(PaperFormatText(format.width));
    heightEdit.SetText(PaperFormatText(format.height));
    m_size.Set(CUnitSizeManager::UnitCm, CUnitSizeManager::UnitCm, format.width, format.height, dpi);
}

// Line i must describe m_styles[i], because SelectStyle and DeleteStyle use one index for both;
// this has to run after each Add or Remove.
void CNewDocumentModel::UpdateStyle() {
    styleLines.clear();
    for (int i = 0; i < m_styles.Count(); ++i) styleLines.push_back(StyleLine(m_styles[i]));
    styleIndex = -1;
}

// With a point as separator, 21 by 29.7 cm at 600 dpi reads "21.00 cm * 29.70 cm (600 dpi)". Pixel
// lengths are cut, not rounded: 2000.9 shows as 2000.
std::wstring CNewDocumentModel::StyleLine(const TMangaStyle& style) const {
    const auto side = [this](double value, int unit) {
        switch (KnownUnit(unit)) {
        case CUnitSizeManager::UnitCm:
            return FixedDecimals(value, 2, m_separator) + L" cm";
        case CUnitSizeManager::UnitInch:
            return FixedDecimals(value, 2, m_separator) + L" inch";
        default:
            return std::to_wstring(TruncToInt(value)) + L" pixel";
        }
    };
    return side(style.width, style.widthUnit) + L" * " + side(style.height, style.heightUnit) + L" (" +
           std::to_wstring(style.dpi) + L" dpi)";
}

// A style brings its own resolution, so it can be chosen even while the resolution field is
// unreadable.
void CNewDocumentModel::SelectStyle(int index) {
    if (index < 0 || index >= m_styles.Count()) return;
    const TMangaStyle style = m_styles[index];
    styleIndex = index;
    deleteEnabled = true;
    dpiText = std::to_wstring(style.dpi);
    m_size.Set(KnownUnit(style.widthUnit), KnownUnit(style.heightUnit), style.width, style.height, style.dpi);
    formatIndex = -1;
}

// UpdateStyle resets styleIndex, so a second call without a new selection does nothing.
void CNewDocumentModel::DeleteStyle() {
    if (styleIndex < 0 || styleIndex >= m_styles.Count()) return;
    m_styles.Remove(styleIndex);
    UpdateStyle();
    deleteEnabled = false;
}

// Picking a colour also selects the coloured background, which Accept tests through alphaIndex.
// The alpha is forced to 255 to keep the page opaque.
void CNewDocumentModel::ChooseBackground(TBpp32 colour) {
    background = colour;
    background.a = 255;
    alphaIndex = kAlphaColor;
}

void CNewDocumentModel::SelectProfileRGB(int index) {
    if (index == kNoProfileItem) {
        // The label is reset by hand because UpdateProfileLabel passes over empty paths.
        rgbProfile.clear();
        labelRGB = L"-----";
    } else if (index >= kFirstProfileItem && size_t(index - kFirstProfileItem) < m_profiles.rgbPaths.size()) {
        rgbProfile = WidePath(m_profiles.rgbPaths[size_t(index - kFirstProfileItem)]);
    } else {
        return;
    }
    // Set before the label update, which puts the index back to 0 if the chosen file fails its
    // check.
    rgbIndex = index;
    UpdateProfileLabel();
}

void CNewDocumentModel::SelectProfileCMYK(int index) {
    if (index == kNoProfileItem) {
        cmykProfile.clear();
        labelCMYK = L"-----";
    } else if (index >= kFirstProfileItem &&
               size_t(index - kFirstProfileItem) < m_profiles.cmykPaths.size()) {
        cmykProfile = WidePath(m_profiles.cmykPaths[size_t(index - kFirstProfileItem)]);
    } else {
        return;
    }
    cmykIndex = index;
    UpdateProfileLabel();
}

// The tuples hold pointers, so the loop changes the members themselves. Both profiles are checked
// whichever was chosen, so the other one is dropped too if its file has gone.
void CNewDocumentModel::UpdateProfileLabel() {
    for (auto [path, label, index, cmyk] : {std::tuple{&rgbProfile, &labelRGB, &rgbIndex, false},
                                            std::tuple{&cmykProfile, &labelCMYK, &cmykIndex, true}}) {
        if (path->empty()) continue;
        std::string description;
        if (CheckProfileFile(*path, cmyk, &description) == TProfileLoad::Loaded) {
            *label = utf8_to_unicode(description);
        } else {
            // A file gone or of the wrong kind is dropped; the label must not name it still.
            path->clear();
            *label = L"-----";
            *index = 0;
        }
    }
}

void CNewDocumentModel::UpdateTemplateList() {
    // The selection is remembered by name, as positions shift: with b.wqm selected at 0, a new
    // a.wqm sorts before it and b.wqm moves to 1. The name is copied before the list is cleared.
    const std::wstring selected = templateIndex >= 0 && size_t(templateIndex) < templates.size()
                                      ? templates[size_t(templateIndex)]
                                      : L"";
    CFileEnum files;
    files.ExtractAdd(".wqm");
    files.ListUp(m_templateFolder, false);
    templates.clear();
    for (const fs::path& file : files.files) templates.push_back(PathText(file.filename()));
    std::sort(templates.begin(), templates.end());
    const auto found = std::find(templates.begin(), templates.end(), selected);
    templateIndex = !selected.empty() && found != templates.end() ? int(found - templates.begin()) : -1;
    if (templateIndex < 0) m_templateThumb.Free();
}

void CNewDocumentModel::SelectTemplate(int index) {
    if (index < 0 || size_t(index) >= templates.size()) return;
    templateIndex = index;
    // These values stand if the file cannot be read; the template stays selected all the same.
    m_templateWidth = m_templateHeight = 1;
    m_templateThumb.Free();
    const fs::path path = m_templateFolder / WidePath(templates[size_t(index)]);
    std::wstring ext = PathText(GetFileExt(path));
    ToLower(ext);
    CImage32 thumb;
    thumb.Free();
    int width = 1, height = 1;
    if (ext == L".wqm" && OpenWQMThumb(&thumb, path, &width, &height)) {
        m_templateWidth = width;
        m_templateHeight = height;
        // The page size above is kept even when the file yields no thumbnail pixels, so the status
        // text can still show it.
        if (thumb.OwnsPixels()) {
            const NRECT fit = FitRect(kPreviewWidth, kPreviewHeight, thumb.width, thumb.height);
            if (m_templateThumb.Resize(fit.width, fit.height))
                Stretch32(&m_templateThumb, &thumb, 0, 0, fit.width, fit.height, StretchAverage, nullptr);
        }
    }
    PageControlChange(tab);
}

// The disk is asked again, as the file may have gone since the list was made. The error_code form
// reports trouble as false instead of throwing, and an empty path means no usable template.
fs::path CNewDocumentModel::TemplateFilename() const {
    if (templateIndex < 0 || size_t(templateIndex) >= templates.size()) return {};
    const fs::path path = m_templateFolder / WidePath(templates[size_t(templateIndex)]);
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? path : fs::path();
}

std::wstring CNewDocumentModel::StatusText() const {
    if (tab == TabSize) return SizeText(RoundToInt(m_size.Width()), RoundToInt(m_size.Height()));
    if (templateIndex >= 0) return SizeText(m_templateWidth, m_templateHeight);
    return NewStr(6);
}

// Judges the size tab by the texts as shown. Width and height must be above zero, but the
// resolution need only be readable, since Accept replaces one that is not positive.
bool CNewDocumentModel::OkEnabled() const {
    if (tab == TabTemplate) return !templates.empty() && templateIndex >= 0;
    int dpi = 0;
    double width = 0.0, height = 0.0;
    return Dpi(&dpi) && ReadNumber(widthEdit.shown, m_separator, &width) && width > 0 &&
           ReadNumber(heightEdit.shown, m_separator, &height) && height > 0;
}

// request.kind is set only once a template or a page is settled, so an early return leaves it at
// its initial value.
TNewDocumentRequest CNewDocumentModel::Accept() {
    TNewDocumentRequest request;
    if (tab == TabTemplate) {
        request.templatePath = TemplateFilename();
        if (!request.templatePath.empty()) request.kind = TNewDocumentRequest::FromTemplate;
        return request;
    }
    int dpi = 0;
    double width = 0.0, height = 0.0;
    if (!Dpi(&dpi) || !ReadNumber(widthEdit.shown, m_separator, &width) ||
        !ReadNumber(heightEdit.shown, m_separator, &height))
        return request;
    // A page needs a resolution; the one the page takes is the one remembered.
    if (dpi <= 0) dpi = CMangaCore::kDefaultDpi;
    // The style keeps the lengths as entered, with their units, so 21 cm comes back as 21 cm and
    // not as a pixel count.
    const TMangaStyle preset{width, height, m_size.UnitX(), m_size.UnitY(), dpi};
    m_styles.Add(&preset);
    UpdateStyle();

    TNewDocument& page = request.page;
    // m_size gives pixels here: 21 cm at 600 dpi is 21 / 2.54 * 600 = 4960.6, rounded to 4961.
    page.width = RoundToInt(m_size.Width());
    page.height = RoundToInt(m_size.Height());
    ForceResolution(page.width, page.height);
    page.dpi = dpi;
    // Clamped because an index of -1, with nothing selected, would read before the table; it gives
    // Layer1bpp instead.
    page.layerType = kLayerKinds[std::clamp(layerIndex, 0, kLayerItems - 1)];
    page.background = alphaIndex == kAlphaColor;
    page.backgroundColor = background;
    // -1 unless the size still comes unchanged from a listed paper format.
    page.comicTemplate = formatIndex;
    request.kind = TNewDocumentRequest::BlankPage;
    return request;
}

// The second profile is tried even if the first fails, so loaded can be true while failures holds
// a message. An empty path is skipped and counts as neither.
TProfileApply CNewDocumentModel::ApplyProfile(CMangaEngineCMS* cms) const {
    TProfileApply result;
    for (auto [path, cmyk] : {std::pair{&rgbProfile, false}, std::pair{&cmykProfile, true}}) {
        if (path->empty()) continue;
        if (LoadProfileFile(cms, *path, cmyk) == TProfileLoad::Loaded)
            result.loaded = true;
        else
            result.failures.push_back(UnreadableProfileMessage(*path));
    }
    return result;
}

} // namespace kiln
