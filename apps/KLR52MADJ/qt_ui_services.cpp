// QMessageBox behind the UI services.
#include "apps/KLR52MADJ/qt_ui_services.h"

#include <QMessageBox>

namespace klr {

namespace {

// MsgIcon::None, and any value no case covers, fall through to NoIcon.
QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MsgAnswer QtAdjustUi::MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                 MsgButtons buttons) {
    // Ok is the default if buttons matches no case.
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::Ok: set = QMessageBox::Ok; break;
        case MsgButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    QString body = QString::fromStdString(text);
    // Text written with CRLF line ends is turned into LF and then trimmed, so leading and trailing
    // blank lines do not show.
    body.replace("\r\n", "\n");
    QMessageBox box(ToQt(icon), QString::fromStdString(title), body.trimmed(), set, parent_);
    // Any result other than Cancel, Yes or No, Ok included, is reported as MsgAnswer::Ok.
    switch (box.exec()) {
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        default: return MsgAnswer::Ok;
    }
}

// It always shows a critical box with the default button and no answer, and its text is shown as
// given, without the CRLF or trim handling.
void QtAdjustUi::ShowFatal(const std::string& title, const std::string& text) {
    QMessageBox::critical(parent_, QString::fromStdString(title), QString::fromStdString(text));
}

}  // namespace klr
