#pragma once
// The tool windows' picture store: the named pictures the tool bar, the snap window and the
// brush panel copy their icons from, read once from the program's resources. Each is a grey
// picture whose red channel is the coverage and whose green channel the grey, of its listed size;
// a name it does not hold answers an empty picture of 1 x 1.
#include "core/image/image32.h"

#include <map>
#include <string>
#include <string_view>

namespace kiln {

class TFormResource {
public:
    TFormResource();
    const CImage32& Picture(std::string_view name) const;

private:
    std::map<std::string, CImage32, std::less<>> m_pictures;
    CImage32 m_missing;
};

// The 26 tool pictures in tool bar button order.
std::string_view ToolPictureName(int index);

} // namespace kiln
