/*
 * Decides which extensions can be loaded and builds the filter texts of the two picture dialogs.
 * Each text is a single string of description and pattern pairs parted by "|", which QtNameFilters
 * splits again, so a description must not contain that character.
 */
#include "app/mainwindow/open/file_types.h"

#include "app/i18n/message_tables.h"

#include <algorithm>
#include <array>

namespace kiln {

namespace {

constexpr std::array<const wchar_t*, 11> kLoadable = {L".jpg", L".jpeg", L".png", L".tif",  L".tiff", L".bmp",
                                                      L".vov", L".wqm",  L".wqd", L".wqms", L".psd"};

constexpr const wchar_t* kProgram = L"Tolvex+";

} // namespace

bool IsLoadableExt(const std::wstring& extension) {
    return std::any_of(kLoadable.begin(), kLoadable.end(),
                       [&](const wchar_t* item) { return extension == item; });
}

std::wstring OpenImageFilter() {
    return MainStr(41) + L"|*.bmp;*.png;*.jpeg;*.jpg;*.tif;*.tiff;*.wqm;*.wqd;*.wqdbin;*.vov;*.psd" + L"|" +
           kProgram + L" (*.wqm)|*.wqm" + L"|" + kProgram + L" (*.wqd+.wqdbin)|*.wqd;*.wqdbin" + L"|" +
           kProgram + MainStr(40) + L" (*.wqms)|*.wqms" +
           L"|PSD (*.psd)|*.psd|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg;*.jpeg"
           L"|TIFF (*.tif)|*.tif;*.tiff";
}

std::wstring ImportImageFilter() {
    return MainStr(41) + L"|*.bmp;*.png;*.jpeg;*.jpg;*.tif;*.tiff" +
           L"|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg;*.jpeg|TIFF (*.tif)|*.tif;*.tiff";
}

int OpenFilterFromSetting(int stored, int filterCount) {
    // With ten filters, 1 to 10 become 0 to 9, while 0 and 11 both give 0.
    return stored >= 1 && stored <= filterCount ? stored - 1 : 0;
}

int OpenFilterSetting(int filter) {
    return filter + 1;
}

QStringList QtNameFilters(const std::wstring& filter) {
    const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts two at a time. A last part without a partner is dropped, and an empty text
    // gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The patterns are joined by spaces by now. "PNG (*.png)" matches and is kept, but "JPEG
        // (*.jpg)" with "*.jpg;*.jpeg" does not and becomes "JPEG (*.jpg) (*.jpg *.jpeg)".
        if (description.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

} // namespace kiln
