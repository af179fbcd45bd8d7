#pragma once
// The anti-aliasing label the tool options panel puts on its seven anti-aliasing check boxes:
// Chinese under Chinese, English in every other language.
#include <QString>

namespace kiln {

inline constexpr wchar_t kAntiAliasingEn[] = L"Anti-aliasing";
inline constexpr wchar_t kAntiAliasingZh[] = L"消除锯齿";

QString AAStr();

} // namespace kiln
