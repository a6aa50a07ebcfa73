// Geometry and drawing of the clone progress window.
#include "gui/clone_progress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace klr {

cuiProgressStrip::cuiProgressStrip(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The extra 2 pixels hold the 1-pixel sunken frame on each side, so the contents are exactly
    // kAreaWidth by kAreaHeight.
    setFixedSize(kAreaWidth + 2, kAreaHeight + 2);
}

void cuiProgressStrip::SetFilled(int cells) {
    // Repeated calls with the same count cause no repaint.
    if (cells == filled_) return;
    filled_ = cells;
    update();
}

void cuiProgressStrip::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect area = contentsRect();
    const QColor window = palette().color(QPalette::Window);
    const QColor highlight = palette().color(QPalette::Highlight);
    // 256 / 32 gives 8-pixel cells, each drawn 7 pixels wide; values of filled_ above 32 simply
    // fill every cell.
    const int w = area.width() / kCells;
    p.fillRect(area, window);
    for (int i = 0; i < kCells; ++i) {
        // The cell's last pixel column stays in the window colour as a separator.
        QRect cell(area.left() + i * w, area.top(), w - 1, area.height());
        p.fillRect(cell, i < filled_ ? highlight : window);
    }
}

cuiCloneProgress::cuiCloneProgress(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(mainWindow) {
    setWindowTitle("Cloning");
    setModal(false);
    strip_ = new cuiProgressStrip(this);
    strip_->move(16, 8);
    setFixedSize(strip_->width() + 32, strip_->height() + 32);
    // In the space the window keeps under the cells.
    timeLeft_ = new QLabel(this);
    timeLeft_->setTextFormat(Qt::PlainText);
    timeLeft_->setGeometry(16, strip_->y() + strip_->height() + 2, strip_->width(),
                           height() - strip_->y() - strip_->height() - 4);
}

void cuiCloneProgress::SetTimeLeft(const QString& text) {
    if (timeLeft_->text() != text) timeLeft_->setText(text);
}

QString cuiCloneProgress::TimeLeft() const { return timeLeft_->text(); }

void cuiCloneProgress::Open() {
    // Centred on the main window's frame at the moment of opening; without a main window Qt's own
    // placement is used.
    if (main_) {
        QRect m = main_->frameGeometry();
        move(m.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

// Refusing close, together with the empty reject that swallows Escape, means neither the user nor
// the window manager can dismiss it.
void cuiCloneProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace klr
