/*
 * Keeps three parameter texts for the whole program and puts them in place of a message's markers.
 * SParam has to run before SReplace, which reads the texts without clearing them.
 */
#include "core/text/message_parameters.h"

#include <array>
#include <vector>

namespace kiln {

namespace {

constexpr int kParameterCount = 3;

std::array<std::wstring, kParameterCount>& Parameters() {
    static std::array<std::wstring, kParameterCount> parameters;
    return parameters;
}

// The first "%<digit>" whose two characters both belong to the text itself.
size_t FindOwnMarker(const std::wstring& text, const std::vector<bool>& fromParameter, wchar_t digit) {
    for (size_t at = text.find(L'%'); at != std::wstring::npos && at + 1 < text.size();
         at = text.find(L'%', at + 1)) {
        if (text[at + 1] == digit && !fromParameter[at] && !fromParameter[at + 1]) return at;
    }
    return std::wstring::npos;
}

} // namespace

void SParam(int n, std::wstring text) {
    if (n < 0 || n >= kParameterCount) return;
    Parameters()[n] = std::move(text);
}

void SReplace(std::wstring& text) {
    std::vector<bool> fromParameter(text.size(), false);
    for (int n = 0; n < kParameterCount; ++n) {
        const size_t at = FindOwnMarker(text, fromParameter, static_cast<wchar_t>(L'0' + n));
        if (at == std::wstring::npos) continue;
        const std::wstring& value = Parameters()[n];
        text.replace(at, 2, value);
        // The flags must stay aligned with the text. When "A%1" fills "%0-%1", two flags give way
        // to three true ones and the text becomes "A%1-%1"; the search for "%1" then passes over
        // index 1 and finds index 4.
        fromParameter.erase(fromParameter.begin() + at, fromParameter.begin() + at + 2);
        fromParameter.insert(fromParameter.begin() + at, value.size(), true);
    }
}

} // namespace kiln
