#pragma once
// The web-size export options of a project ("Web Export"): the size each page is fitted within,
// colour depth, format, page range and what is drawn. The size and proportions are kept in the
// settings file, written when the program closes. Made once; the export command prepares it from
// the project before every showing.
#include "app/i18n/message_owner.h"
#include "app/projects/project_web_model.h"
#include "app/widgets/dialog_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace kiln {
class CConfigFile;
class CMangaProjectView;
} // namespace kiln

class TFormProjectWeb : public CFixedDialog, public kiln::MessageTableOwner<kiln::ProjectWebStr> {
    Q_OBJECT
public:
    // Reads its settings from config, which SaveConfig writes back.
    TFormProjectWeb(kiln::CConfigFile& config, QWidget* parent = nullptr);

    // Prepared from the project; true on OK, when Model() and the check boxes hold the choice.
    bool Ask(const kiln::CMangaProjectView& project);
    void SaveConfig();
    const kiln::CProjectWebModel& Model() const { return m_model; }

    QComboBox* ComboBoxWidth;
    QComboBox* ComboBoxHeight;
    QCheckBox* CheckBoxAspect;
    QComboBox* ComboBoxBpp;
    QComboBox* ComboBoxFormat;
    QCheckBox* CheckBoxCut;
    QCheckBox* CheckBoxNombre;
    QCheckBox* CheckBoxIgnoreHalftone;
    QCheckBox* CheckBoxIgnoreLayercolor;
    QSpinBox* UpDownBegin;
    QSpinBox* UpDownTo;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowModel();

    kiln::CConfigFile& m_config;
    kiln::CProjectWebModel m_model;
};
