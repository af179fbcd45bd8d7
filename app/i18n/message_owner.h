#pragma once
// The two members through which a window asks its message table for texts: Str gives the text as
// the program holds it, NStr as the string a Qt caption, item or dialog takes. Windows whose
// questions name things (the layer panel, the pattern name dialog) fill the parameter markers in
// NStr; every other NStr, and every Str, keeps them.
//   class TFormLayer : public QWidget, public MessageTableOwner<LayerStr, MarkerFill::Fill> { ... };
#include "app/i18n/message_tables.h"
#include "core/text/message_catalogue.h"
#include "core/text/message_parameters.h"

#include <QString>
#include <string>

namespace kiln {

using MessageTable = std::wstring (*)(int);

enum class MarkerFill { Keep, Fill };

template <MessageTable Table, MarkerFill Markers = MarkerFill::Keep> class MessageTableOwner {
public:
    static std::wstring Str(int id) { return Table(id); }
    static QString NStr(int id) {
        std::wstring text = Table(id);
        if constexpr (Markers == MarkerFill::Fill) SReplace(text);
        return QString::fromStdWString(text);
    }
};

// A second table on a window answers through MS, so that Str and NStr keep naming the window's
// own table without ambiguity (the shortcut editor's command categories beside its messages).
template <MessageTable Table> class SecondMessageTable {
public:
    static QString MS(int id) { return QString::fromStdWString(Table(id)); }
};

// A catalogue text as a Qt string.
inline QString SS(TMangaString id) {
    return QString::fromStdWString(S(id));
}

} // namespace kiln
