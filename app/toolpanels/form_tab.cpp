/*
 * Lets the user tick which windows the Tab key hides, with one table tying each check box to its
 * flag in the settings. The dialog does not touch the settings by itself: its user calls LoadFlags
 * before showing it and StoreFlags once it is accepted.
 */
#include "app/toolpanels/form_tab.h"

#include "app/i18n/first_activation.h"
#include "core/control/main_config.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>

namespace {

struct TTabBox {
    const char* name;
    const wchar_t* caption;
    // A pointer to member, so one loop can read or write the flag in whichever settings object it
    // is given.
    bool kiln::CMainConfig::*flag;
};

// Table order is also the order on screen, filled down the left column first.
constexpr TTabBox kBoxes[TFormTab::kCount] = {
    {"CheckBoxNavi", L"ナビゲータ", &kiln::CMainConfig::TabNavi},
    {"CheckBoxLayer", L"レイヤー", &kiln::CMainConfig::TabLayer},
    {"CheckBoxObject", L"オブジェクト/レイヤー情報", &kiln::CMainConfig::TabObject},
    {"CheckBoxBrush", L"ブラシ", &kiln::CMainConfig::TabBrush},
    {"CheckBoxBrushControl", L"ブラシコントロール", &kiln::CMainConfig::TabBrushControl},
    {"CheckBoxColor", L"カラー", &kiln::CMainConfig::TabColor},
    {"CheckBoxPalette", L"パレット", &kiln::CMainConfig::TabPalette},
    {"CheckBoxToolbar", L"ツール", &kiln::CMainConfig::TabToolbar},
    {"CheckBoxControl", L"ツールオプション", &kiln::CMainConfig::TabControl},
    {"CheckBoxAlign", L"スナップ", &kiln::CMainConfig::TabAlign},
    {"CheckBoxProject", L"プロジェクト", &kiln::CMainConfig::TabProject},
    {"CheckBoxUndo", L"取り消し・やり直し", &kiln::CMainConfig::TabUndo},
};

} // namespace

TFormTab::TFormTab(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormTab"));
    setWindowTitle(QString::fromWCharArray(L"Tabキー設定"));
    setFixedSize(352, 204);
    auto* group = new QGroupBox(QString::fromWCharArray(L"隠すウィンドウ"), this);
    group->setObjectName(QStringLiteral("GroupBox"));
    group->setGeometry(8, 8, 336, 150);
    for (int i = 0; i < kCount; ++i) {
        auto* box = new QCheckBox(QString::fromWCharArray(kBoxes[i].caption), group);
        box->setObjectName(QLatin1String(kBoxes[i].name));
        // Six boxes to a column: index 7 is column 1, row 1, at (12 + 164, 20 + 21) = (176, 41).
        // Two columns fill the group's width of 336, so a thirteenth box would fall outside it.
        box->setGeometry(12 + (i / 6) * 164, 20 + (i % 6) * 21, 160, 20);
        m_boxes[size_t(i)] = box;
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOk"));
    ok->setGeometry(176, 168, 80, 28);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtnCancel"));
    cancel->setGeometry(264, 168, 80, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormTab::showEvent(QShowEvent* event) {
    // Done before the base class handles the event; the member flag limits it to the first
    // activation.
    kiln::TranslateAtFirstActivation(*this, *event, m_firstActivate);
    QDialog::showEvent(event);
}

void TFormTab::LoadFlags(const kiln::CMainConfig& config) {
    for (int i = 0; i < kCount; ++i) m_boxes[size_t(i)]->setChecked(config.*kBoxes[i].flag);
}

void TFormTab::StoreFlags(kiln::CMainConfig& config) const {
    // Overwrites the flag of every listed window, ticked or not, and leaves other settings alone.
    for (int i = 0; i < kCount; ++i) config.*kBoxes[i].flag = m_boxes[size_t(i)]->isChecked();
}
