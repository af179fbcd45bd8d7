#include "app/layerpanels/vector_read_text.h"

#include "app/i18n/message_tables.h"

namespace kiln {

namespace {

constexpr int kMessageBadNumber = 6;
constexpr int kMessageNoScenes = 7;
constexpr int kMessageNotXml = 8;
constexpr int kMessageNoRoot = 9;
constexpr int kMessageMemory = 10;
constexpr int kMessagePassedOver = 11;

} // namespace

std::wstring VectorReadReason(TVectorReadError error) {
    switch (error) {
    case VectorReadNumber:
        return ObjectStr(kMessageBadNumber);
    case VectorReadScene3D:
        return ObjectStr(kMessageNoScenes);
    case VectorReadFile:
        return ObjectStr(kMessageNotXml);
    case VectorReadRoot:
        return ObjectStr(kMessageNoRoot);
    case VectorReadMemory:
        return ObjectStr(kMessageMemory);
    case VectorReadOk:
        break;
    }
    return {};
}

std::wstring ObjectsLeftOutText(int32_t count) {
    return count > 0 ? ObjectStr(kMessagePassedOver) + std::to_wstring(count) : std::wstring();
}

} // namespace kiln
