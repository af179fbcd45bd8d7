#pragma once
// A text as the program's rules and tables hold it (wide), as Qt shows it.
#include <QString>

#include <string>

inline QString Wide(const std::wstring& text) {
    return QString::fromStdWString(text);
}
