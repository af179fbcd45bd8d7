/*
 * Words the outcome of a vector layer read or a paste for the artist; an empty string means
 * nothing to report.
 */
#include "app/layerpanels/vector_read_text.h"

#include "core/text/own_messages.h"

namespace kiln {

namespace {

std::wstring BadNumberReason(int32_t line) {
    // Zero or less means the line is unknown.
    if (line <= 0) return OwnStr(OwnVectorBadNumber);
    std::wstring text = OwnStr(OwnVectorBadNumberOnLine);
    const size_t marker = text.find(L"%0");
    if (marker != std::wstring::npos) text.replace(marker, 2, std::to_wstring(line));
    return text;
}

} // namespace

std::wstring VectorReadReason(const TVectorLayerRead& read) {
    switch (read.error) {
    case VectorReadNumber:
        return BadNumberReason(read.line);
    case VectorReadScene3D:
        return OwnStr(OwnVectorNoScenes);
    case VectorReadFile:
        return OwnStr(OwnVectorNotXml);
    case VectorReadRoot:
        return OwnStr(OwnVectorNoRoot);
    case VectorReadMemory:
        return OwnStr(OwnVectorMemory);
    case VectorReadOk:
        break;
    }
    return {};
}

std::wstring ObjectsLeftOutText(int32_t count) {
    return count > 0 ? OwnStr(OwnVectorObjectsLeftOut) + std::to_wstring(count) : std::wstring();
}

} // namespace kiln
