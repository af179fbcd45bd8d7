// The caption builder at a first activation in Chinese: every panel's and dialog's table put on
// its form, each form found by name among the top-level windows and each target by name inside
// it, against the same text sets on targets found beforehand (the least any translation must
// do). Between rounds, untimed, the forms go back to their English texts, so every text changes.
#include "app/i18n/caption_builder.h"
#include "app/i18n/dialog_captions.h"
#include "app/i18n/panel_captions.h"
#include "core/text/language_index.h"
#include "offscreen_app.h"
#include "peer_ratio.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

using kiln::TCaptionProperty;
using kiln::TCaptionRow;
using kiln::TCaptionTable;

std::vector<const TCaptionTable*> Tables() {
    std::vector<const TCaptionTable*> tables;
    for (const char* form : {"FormColor", "FormPalette", "FormToolbar", "FormNavi", "FormControl",
                             "FormBrush", "FormBrushControl", "FormLayer", "FormObject", "FormProject"})
        tables.push_back(kiln::PanelCaptions(form));
    for (const TCaptionTable* table : kiln::AllDialogCaptions()) tables.push_back(table);
    return tables;
}

// A form holding one control of the row's kind per named row, in English.
std::unique_ptr<QWidget> MakeForm(const TCaptionTable& table) {
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QLatin1String(table.form));
    for (const TCaptionRow& row : table.rows) {
        if (!row.object) continue;
        QWidget* control = nullptr;
        switch (row.property) {
        case TCaptionProperty::Hint:
            control = new QToolButton(form.get());
            break;
        case TCaptionProperty::Items:
            control = new QComboBox(form.get());
            break;
        case TCaptionProperty::Columns:
            control = new QTreeWidget(form.get());
            break;
        case TCaptionProperty::Status:
            control = new QStatusBar(form.get());
            break;
        default:
            control = new QLabel(form.get());
        }
        control->setObjectName(QLatin1String(row.object));
    }
    return form;
}

void BM_FirstActivationInChinese(benchmark::State& state) {
    kiln::bench::BenchApp();
    kiln::SetSLocale(kiln::kLanguageChinese);
    const std::vector<const TCaptionTable*> tables = Tables();
    std::vector<std::unique_ptr<QWidget>> forms;
    for (const TCaptionTable* table : tables) forms.push_back(MakeForm(*table));
    // The peer's targets, found once: each a text set in Chinese.
    std::vector<std::function<void()>> sets;
    for (size_t i = 0; i < tables.size(); ++i) {
        for (const TCaptionRow& row : tables[i]->rows) {
            QWidget* form = forms[i].get();
            QWidget* target = row.object ? form->findChild<QWidget*>(QLatin1String(row.object)) : form;
            const QString text = QString::fromWCharArray(row.zh);
            if (row.property == TCaptionProperty::Title)
                sets.push_back([target, text] { target->setWindowTitle(text); });
            else if (row.property == TCaptionProperty::Hint)
                sets.push_back([target, text] { target->setToolTip(text); });
            else if (auto* label = qobject_cast<QLabel*>(target))
                sets.push_back([label, text] { label->setText(text); });
        }
    }
    const auto english = [&] {
        for (size_t i = 0; i < tables.size(); ++i)
            kiln::ApplyCaptions(*forms[i], *tables[i], kiln::kLanguageEnglish);
    };
    kiln::bench::OursAgainstPeer(
        state, english,
        [&] {
            for (const TCaptionTable* table : tables) kiln::Translate(*table);
        },
        [&] {
            for (const auto& set : sets) set();
        });
    state.counters["rows"] = double(sets.size());
}
BENCHMARK(BM_FirstActivationInChinese)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
