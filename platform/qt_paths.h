#pragma once
// Paths between Qt and the program. Qt holds file names as QString and shows each byte of a name
// that is not UTF-8 as U+FFFD, so a name it hands over cannot always be turned back into its
// bytes; these take the bytes from where they still are (the drop's own URL list, the folder on
// the disk) so that the program opens and saves exactly the file the artist chose.
#include <QString>

#include <string>
#include <vector>

class QMimeData;

namespace kiln {

// The program's path text (core/base/path_text.h) of a file name from a Qt file dialog. A name
// part Qt could only show with U+FFFD is matched against its folder: the one entry that Qt shows
// the same way gives its bytes. A part no entry matches (a name still to be made) is kept.
std::wstring QtPathText(const QString& path);
// The path as Qt takes it for a file dialog's folder.
QString QtPathString(const std::wstring& path);

// The local files of a drop, each with the bytes of its URL.
std::vector<std::wstring> DroppedPaths(const QMimeData& data);

} // namespace kiln
