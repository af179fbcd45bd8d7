/*
 * Builds one line for each kind of loss in an opened document: the names of layers without pixels,
 * then counts of vector objects, materials and snaps left out. Nothing lost gives an empty text,
 * and TellOpenedShort then shows no dialog.
 */
#include "app/layerpanels/opened_short_text.h"

#include "app/i18n/message_tables.h"
#include "app/layerpanels/vector_read_text.h"
#include "core/base/system_dialogs.h"
#include "core/text/own_messages.h"

namespace kiln {
namespace {

constexpr int kMissingLayers = 65;

void AddCount(std::wstring& text, const std::wstring& line, int32_t count) {
    if (count > 0) text += line + std::to_wstring(count) + L"\n";
}

} // namespace

std::wstring OpenedShortText(const CWQDOpenInfo& info) {
    std::wstring text;
    if (!info.missingLayers.empty()) {
        text = MainStr(kMissingLayers) + L": ";
        for (size_t i = 0; i < info.missingLayers.size(); ++i)
            text += (i > 0 ? L", " : L"") + info.missingLayers[i];
        text += L"\n";
    }
    if (info.leftOut.vectorObjects > 0) text += ObjectsLeftOutText(info.leftOut.vectorObjects) + L"\n";
    AddCount(text, OwnStr(OwnMaterialsLeftOut), info.leftOut.materials);
    AddCount(text, OwnStr(OwnSnapsLeftOut), info.leftOut.snaps);
    // Each part above ends in a newline, so the last one goes; an empty text has none to remove.
    if (!text.empty()) text.pop_back();
    return text;
}

void TellOpenedShort(const CWQDOpenInfo& info, const std::wstring& path) {
    if (const std::wstring text = OpenedShortText(info); !text.empty())
        ShowDialog(text + L"\n\n" + path, DT_Warning, DB_OK);
}

} // namespace kiln
