#pragma once
// The file dialogs the brush panel asks for its brush and pattern files. Filters come as the
// message tables hold them: the text shown, "|", the patterns separated by ";". The panel sees
// only this; the program lends Qt's dialogs, tests a fake.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kiln {

class CBrushFileDialogs {
public:
    virtual ~CBrushFileDialogs() = default;
    // One existing file, nothing on Cancel.
    virtual std::optional<std::filesystem::path> OpenFile(const std::wstring& filter) = 0;
    // Any number of existing files in the order chosen; none on Cancel.
    virtual std::vector<std::filesystem::path> OpenFiles(const std::wstring& filter) = 0;
    // A file to write, preset with the name; the extension (with its dot) is added when the
    // name typed has none. The dialog asks before a file is replaced.
    virtual std::optional<std::filesystem::path>
    SaveFile(const std::wstring& filter, const std::wstring& name, const std::wstring& extension) = 0;
};

std::unique_ptr<CBrushFileDialogs> MakeBrushFileDialogs(QWidget* parent);

// A brush's or pattern's name as the file name a save dialog proposes: a "/" would make the part
// before it a folder ("Pen (FadeIn/Out)" proposed "Out)"), so it becomes a "-".
std::wstring ProposedFileName(std::wstring name);

// "Text (*.a;*.b)|*.a;*.b" as a Qt name filter: the text with the patterns after "|" in its
// parentheses, separated by spaces.
std::wstring QtNameFilter(const std::wstring& filter);

} // namespace kiln
