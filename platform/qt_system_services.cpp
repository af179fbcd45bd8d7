/*
 * Answers the core's requests for dialogs, screens and a theme colour with Qt widgets. The helpers
 * at the top translate the core's dialog types, button sets and answers to and from Qt's, and
 * MessageBox joins them around one blocking dialog. The choosers also block until the artist
 * decides, and a cancelled one gives false or an empty path. No state is kept between calls.
 */
#include "platform/qt_system_services.h"

#include "core/base/path_text.h"
#include "platform/qt_paths.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

namespace kiln {

namespace {

QMessageBox::Icon IconOf(TDialogType type) {
    switch (type) {
    case DT_Information:
        return QMessageBox::Information;
    case DT_Warning:
        return QMessageBox::Warning;
    case DT_Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// A value without a case gets a lone OK button, so the box can still be answered.
QMessageBox::StandardButtons ButtonsOf(TDialogButton buttons) {
    switch (buttons) {
    case DB_OKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case DB_YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case DB_YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case DB_RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Takes the value of QMessageBox::exec(); a button that ButtonsOf never offers becomes DA_None.
TDialogAnswer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return DA_OK;
    case QMessageBox::Cancel:
        return DA_Cancel;
    case QMessageBox::Yes:
        return DA_Yes;
    case QMessageBox::No:
        return DA_No;
    case QMessageBox::Retry:
        return DA_Retry;
    default:
        return DA_None;
    }
}

} // namespace

TDialogAnswer CQtSystemServices::MessageBox(const std::wstring& caption, const std::wstring& text,
                                            TDialogType type, TDialogButton buttons) {
    QMessageBox box(IconOf(type), QString::fromStdWString(caption), QString::fromStdWString(text),
                    ButtonsOf(buttons), QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return AnswerOf(box.exec());
}

// The colour is read as well as written, so the caller must set it first; cancelling leaves it
// untouched. Red sits in the lowest byte: 0xFF8000 is red 0, green 0x80, blue 0xFF. The top byte
// comes back as 0.
bool CQtSystemServices::ChooseColor(uint32_t* colour) {
    const QColor initial(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
    QColorDialog dialog(initial, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    const QColor chosen = dialog.selectedColor();
    *colour = uint32_t(chosen.red()) | uint32_t(chosen.green()) << 8 | uint32_t(chosen.blue()) << 16;
    return true;
}

std::filesystem::path CQtSystemServices::ChooseFolder(const std::wstring& prompt) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdWString(prompt));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Goes through QtPathText so that a folder whose name is not UTF-8 keeps its real bytes where
    // they can be found.
    return WidePath(QtPathText(dialog.selectedFiles().front()));
}

std::vector<NRECT> CQtSystemServices::Monitors() {
    std::vector<NRECT> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        // Position and size are passed, not the right and bottom edges.
        rects.emplace_back(g.x(), g.y(), g.width(), g.height());
    }
    return rects;
}

uint32_t CQtSystemServices::MenuBarColor() {
    // The result is 0xAARRGGBB with full alpha, so red and blue lie the other way round than in
    // ChooseColor.
    return QApplication::palette("QMenuBar").color(QPalette::Window).rgb() | 0xFF000000u;
}

} // namespace kiln
