#pragma once
#include "app/document/doc_host.h"

#include <QWidget>

// The form a Filter menu command shows: the last one made of its kind, made at the first use when
// there is none (owned by the host's window when it is one); what else the form is made with
// follows the host.
template <class TForm> class CLastMadeForm {
public:
    template <class... Given> static TForm& Form(kiln::CDocHost& host, Given&... given) {
        if (!s_last) new TForm(host, given..., dynamic_cast<QWidget*>(&host));
        return *static_cast<TForm*>(s_last);
    }

protected:
    CLastMadeForm() { s_last = this; }
    ~CLastMadeForm() {
        if (s_last == this) s_last = nullptr;
    }

private:
    // Held as the base: the form is still being made when it is stored.
    static inline CLastMadeForm* s_last = nullptr;
};
