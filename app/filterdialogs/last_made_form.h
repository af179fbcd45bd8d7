#pragma once
#include "app/filterdialogs/filter_target.h"

#include <QWidget>

// The form a Filter menu command shows: the last one made of its kind, made at the first use when
// there is none (owned by owner, the main window), and handed the run's document and status sink
// each time; what else the form is made with follows them.
template <class TForm> class CLastMadeForm {
public:
    template <class... Given>
    static TForm& Form(kiln::CDocument& document, kiln::CStatusSink& status, QWidget* owner,
                       Given&... given) {
        if (!s_last) new TForm(document, status, given..., owner);
        *s_last->m_runTarget = kiln::CFilterTarget(document, status);
        return *static_cast<TForm*>(s_last);
    }

protected:
    // target: the form's own, which each run sets; it may still be unmade while the form is.
    explicit CLastMadeForm(kiln::CFilterTarget& target) : m_runTarget(&target) { s_last = this; }
    ~CLastMadeForm() {
        if (s_last == this) s_last = nullptr;
    }

private:
    // Held as the base: the form is still being made when it is stored.
    static inline CLastMadeForm* s_last = nullptr;
    kiln::CFilterTarget* m_runTarget;
};
