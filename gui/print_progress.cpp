// The printing progress window: fixed border, no system buttons, geometry from the message.
#include "gui/print_progress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "shell/print_layout.h"

namespace klr {

// These flags give the window a title bar but no close or system buttons, and mark it as fixed in
// size.
cuiPrintProgress::cuiPrintProgress(QWidget* parent, const QString& caption, const QString& message,
                                   const QString& button, std::function<void()> cancel)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      cancel_(std::move(cancel)) {
    setWindowTitle(caption);
    // The window is modeless, so the code that opened it keeps running its printing loop while it
    // is shown.
    setModal(false);
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);  // "&" shown as is
    message_->setText(message);
    message_->adjustSize();
    button_ = new QPushButton(button, this);
    button_->setDefault(true);
    button_->setAutoDefault(true);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (cancel_) cancel_();
    });

    // The message's natural size and the button's height go into LayOutProgress, which returns
    // both control rectangles and the client size fixed below.
    const QSize m = message_->sizeHint();
    const int buttonHeight = button_->sizeHint().height();
    const ProgressLayout l = LayOutProgress(m.width(), m.height(), buttonHeight);
    message_->setGeometry(l.message.left, l.message.top, l.message.Width(), l.message.Height());
    button_->setGeometry(l.button.left, l.button.top, l.button.Width(), l.button.Height());
    setFixedSize(l.clientWidth, l.clientHeight);
}

// For a window frame at (100, 100) of size 800×600 and a 300×120 dialog, the dialog moves to (350,
// 340).
void cuiPrintProgress::CentreOn(QWidget* window) {
    if (!window) return;
    const QRect w = window->frameGeometry();
    move(w.left() + (w.width() - width()) / 2, w.top() + (w.height() - height()) / 2);
}

// Escape calls the cancel function but does not close the window. The window stays open until its
// owner closes it.
void cuiPrintProgress::reject() {
    if (cancel_) cancel_();
}

// Close requests from the window manager are ignored.
void cuiPrintProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace klr
