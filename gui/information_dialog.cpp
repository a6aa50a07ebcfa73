// Layout of the sheet dialog.
#include "gui/information_dialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/sheet_view.h"
#include "texts/overlay_texts.h"

namespace klr {

// Everything is built here; the dialog's size is fixed from the sheet's required size, so it
// cannot be resized.
cuiInformation::cuiInformation(QWidget* parent, const std::string& caption, cmcGTex& texts,
                               const std::string& sheetName, const cuiImageList* images, CellHandler* handler)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QString::fromStdString(caption));
    setModal(true);
    // Raised outer and lowered inner bevel, 2 pixels each, 8 pixels of border.
    auto* outer = new QFrame(this);
    outer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    outer->setLineWidth(2);
    auto* inner = new QFrame(outer);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(2);
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(8, 8, 8, 8);
    outerLayout->addWidget(inner);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(2, 2, 2, 2);

    view_ = new cuiSheetView(inner, nullptr, 0, 0, texts, sheetName, images);
    if (handler) view_->Sheet().SetHandler(handler);
    view_->Sheet().SetWindow(static_cast<QWidget*>(this));
    // Without scroll bars the whole sheet has to fit, so the view is fixed to the size it reports
    // after Show().
    view_->Grid().SetScrollBarsShown(false);
    view_->Show();
    QSize need = view_->RequiredSize();
    view_->setFixedSize(need);
    innerLayout->addWidget(view_);

    // The button is not in a layout; it is sized and placed by hand below the frame.
    ok_ = new QPushButton(QString::fromStdString(texts.GetText("GI_AppInd_Button_OkCancel", 0)), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // The frame is sized to its contents first, because the dialog's size is derived from it.
    outer->adjustSize();
    outer->move(0, 0);
    const int w = outer->width();
    // Ten extra pixels leave five above and five below the button: a 300-pixel frame and a
    // 24-pixel button give 334.
    const int h = outer->height() + ok_->sizeHint().height() + 10;
    setFixedSize(w, h);
    ok_->resize(ok_->sizeHint());
    // Bottom-right corner, 5 pixels in from each edge.
    ok_->move(w - ok_->width() - 5, h - ok_->height() - 5);
    ok_->setFocus();
}

void cuiInformation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QWidget* p = parentWidget();
    QRect r = frameGeometry();
    // Without a parent the position Qt chose is kept, and only the clamping below applies.
    if (p) r.moveCenter(p->frameGeometry().center());
    if (QScreen* screen = p ? p->screen() : QGuiApplication::primaryScreen()) {
        QRect work = screen->availableGeometry();
        // Each edge is pulled inside the work area; when the dialog is larger than the area, the
        // right and bottom moves come last and win.
        if (r.left() < work.left()) r.moveLeft(work.left());
        if (r.top() < work.top()) r.moveTop(work.top());
        if (r.right() > work.right()) r.moveRight(work.right());
        if (r.bottom() > work.bottom()) r.moveBottom(work.bottom());
    }
    move(r.topLeft());
    // Focus is set again after showing and moving.
    ok_->setFocus();
}

}  // namespace klr
