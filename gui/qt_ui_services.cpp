// QMessageBox for the platform's message boxes.
#include "gui/qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>

namespace klr {

namespace {

// Error maps to Critical; any value not listed gets no icon.
QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

// exec blocks until the user answers, so the caller gets the choice as the return value.
MsgAnswer QtUiServices::MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                   MsgButtons buttons) {
    QMessageBox box(QtIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, parent_);
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Any result other than Ok, Yes or No, such as closing the box from its title bar or with
    // Escape, is reported as Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

// A message box needs a QApplication, so a fatal error raised before one exists or after it is
// gone shows nothing.
void QtUiServices::ShowFatal(const std::string& title, const std::string& text) {
    if (!QApplication::instance()) return;
    // No parent, so the box still shows when the failing window cannot be used.
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
}

}  // namespace klr
