/*
 * Holds one settings dialog's texts as constant rows for the caption builder, which finds the
 * controls by object name. The zh column repeats the en texts instead of being null, because null
 * would leave the layout's Japanese texts standing under Chinese. A changed English text therefore
 * has to be changed in both columns.
 */
#include "app/i18n/dialog_captions.h"

namespace kiln {

namespace {

// The colour management settings. Its Chinese texts are the English ones. Its layout holds the Japanese
// texts.
constexpr TCaptionRow kColorManagementDialogCaptionRows[] = {
    {nullptr, TCaptionProperty::Title, nullptr, L"Color Management Settings", L"Color Management Settings"},
    {"BitBtnCancel", TCaptionProperty::Caption, nullptr, L"Cancel", L"Cancel"},
    {"CheckBoxColorProfile", TCaptionProperty::Caption, nullptr, L"Display with Applying Color Profile",
     L"Display with Applying Color Profile"},
    {"CheckBoxCMYK", TCaptionProperty::Caption, nullptr, L"CMYK Soft Proof", L"CMYK Soft Proof"},
    {"GroupBoxRGB", TCaptionProperty::Caption, nullptr, L"RGB Profile", L"RGB Profile"},
    {"GroupBoxCMYK", TCaptionProperty::Caption, nullptr, L"CMYK Profile", L"CMYK Profile"},
    {"GroupBoxDisplay", TCaptionProperty::Caption, nullptr, L"Display Profile", L"Display Profile"},
    {"LabelIntent", TCaptionProperty::Caption, nullptr, L"Rendering Intent", L"Rendering Intent"},
    {"CheckBoxBlackPoint", TCaptionProperty::Caption, nullptr, L"Black Point Compensation",
     L"Black Point Compensation"},
    {"ButtonRGB", TCaptionProperty::Caption, nullptr, L"Import from File", L"Import from File"},
    {"ButtonCMYK", TCaptionProperty::Caption, nullptr, L"Import from File", L"Import from File"},
};

} // namespace

const TCaptionTable& ColorManagementDialogCaptions() {
    // The form name must equal the dialog's object name, by which it is found among the top-level
    // widgets; otherwise the whole table is skipped with a log line.
    static constexpr TCaptionTable kTable{"FormColorManagement", kColorManagementDialogCaptionRows};
    return kTable;
}

} // namespace kiln
