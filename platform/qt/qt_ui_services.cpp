// QMessageBox for the platform's message boxes.
#include "platform/qt/qt_ui_services.h"

#include <QApplication>
#include <QMessageBox>

namespace klr {

namespace {

// MsgIcon::None, and any value outside the listed cases, gives no icon.
QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MsgButtons buttons) {
    switch (buttons) {
    // Ok breaks out to the single Ok button below.
    case MsgButtons::Ok: break;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
    // Both Yes/No kinds get the same buttons; MessageBox sets No as the default for the second
    // kind.
    case MsgButtons::YesNoDefaultNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Overlay texts put a line break before each line and may carry CR LF; a box shows neither.
QString BoxText(const std::string& text) {
    QString body = QString::fromStdString(text);
    // CR LF becomes LF, and trimming drops leading and trailing whitespace, including a leading
    // line break.
    body.replace("\r\n", "\n");
    return body.trimmed();
}

}  // namespace

MsgAnswer QtUiServices::MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                   MsgButtons buttons) {
    QMessageBox box(QtIcon(icon), QString::fromStdString(title), BoxText(text), QtButtons(buttons), parent_);
    // No becomes both the default and the Escape button, so Enter or Esc alone never answers Yes.
    if (buttons == MsgButtons::YesNoDefaultNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    // Any other result, such as Cancel, maps to Cancel.
    default: return MsgAnswer::Cancel;
    }
}

void QtUiServices::ShowFatal(const std::string& title, const std::string& text) {
    // Without a QApplication no box can be shown, so the call returns without showing anything.
    if (!QApplication::instance()) return;
    QMessageBox::critical(parent_, QString::fromStdString(title), BoxText(text));
}

}  // namespace klr
