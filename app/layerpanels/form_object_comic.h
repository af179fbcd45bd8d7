#pragma once
// The comic page guide dialog: a name, a page format from the template list or typed sizes of
// the inner and the finished frame in centimetres, the bleed and, for a two-page spread, the
// offset of the pages in millimetres.
#include "app/i18n/message_owner.h"
#include "app/layerpanels/object_comic_form.h"
#include "app/widgets/dialog_kit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class TFormObjectComic : public CFixedDialog, public kiln::MessageTableOwner<kiln::ObjectComicStr> {
    Q_OBJECT
public:
    explicit TFormObjectComic(QWidget* parent);

    // The controls take the form's values; after OK Form() holds the controls' values.
    void Show();
    bool Exec();
    kiln::CObjectComicForm& Form() { return m_form; }

    QLineEdit* EditName;
    QComboBox* ComboBoxTemplate;
    QLineEdit* EditInnerW;
    QLineEdit* EditInnerH;
    QLineEdit* EditFinishW;
    QLineEdit* EditFinishH;
    QSpinBox* UpDownCut;
    QCheckBox* CheckBoxOpen;
    QSpinBox* UpDownOpen;

private:
    // The form takes the controls' values.
    void Read();

    kiln::CObjectComicForm m_form;
};
