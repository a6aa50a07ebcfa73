// The character editor's window: dot area and preview drawn from the picture, mouse events
// handed to its tools, the toolbar's tools and the answer.
#include "gui/char_editor.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include "gui/dialog_placement.h"
#include "gui/grid.h"
#include "gui/image_list.h"
#include "gui/tool_bar.h"
#include "platform/ui_services.h"
#include "sheets/cell_handler.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// kPanelWidth is the right-hand column holding toolbar, preview and buttons; kPreviewDot is the
// size of one dot in the preview, so an 8×8 character previews as 32×32 pixels plus an 8-pixel
// frame allowance.
constexpr int kPanelWidth = 84;
constexpr int kBorder = 5;
constexpr int kPreviewDot = 4;

class DotAreaWidget : public QWidget {
public:
    DotAreaWidget(QWidget* parent, cmcCharPicture& picture) : QWidget(parent), picture_(picture) {
        // The widget is exactly the picture's area size, so mouse positions are passed to the
        // picture unchanged as its own coordinates; opaque painting is fine because paintEvent
        // fills every pixel.
        setFixedSize(picture.AreaWidth(), picture.AreaHeight());
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    std::function<void()> changed;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(0, 0, picture_.AreaWidth() - 1, picture_.AreaHeight() - 1);
        const int z = picture_.Zoom();
        for (int y = 0; y < picture_.Height(); ++y) {
            for (int x = 0; x < picture_.Width(); ++x) {
                QRect dot(picture_.DotLeft(x), picture_.DotTop(y), z, z);
                p.fillRect(dot, picture_.Dot(x, y) ? Qt::black : Qt::white);
            }
        }
        // 1-pixel lines between the dots.
        p.setPen(QColor(192, 192, 192));
        // Grid lines sit one pixel before each dot's left or top edge, starting from the second
        // dot, so there is no line along the outer border.
        for (int x = 1; x < picture_.Width(); ++x) {
            int lx = picture_.DotLeft(x) - 1;
            p.drawLine(lx, 1, lx, picture_.AreaHeight() - 2);
        }
        for (int y = 1; y < picture_.Height(); ++y) {
            int ly = picture_.DotTop(y) - 1;
            p.drawLine(1, ly, picture_.AreaWidth() - 2, ly);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Only left or right presses reach the picture; the first argument says which button
        // started the stroke, the last two report every button held.
        if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
        picture_.Press(e->button() == Qt::LeftButton, e->pos().x(), e->pos().y(),
                       e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton);
        Changed();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        picture_.Move(e->pos().x(), e->pos().y(), e->buttons() & Qt::LeftButton,
                      e->buttons() & Qt::RightButton);
        Changed();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        picture_.Release(e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton);
        Changed();
    }

private:
    void Changed() {
        // TakeChanged empties the picture's change record; repainting and the preview callback
        // happen only when the event actually altered dots.
        if (picture_.TakeChanged().empty()) return;
        update();
        if (changed) changed();
    }
    cmcCharPicture& picture_;
};

class PreviewBox : public QWidget {
public:
    PreviewBox(QWidget* parent, cmcCharPicture& picture) : QWidget(parent), picture_(picture) {
        setMinimumSize(picture.Width() * kPreviewDot + 8, picture.Height() * kPreviewDot + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = picture_.Width() * kPreviewDot;
        const int h = picture_.Height() * kPreviewDot;
        // The preview is centred in whatever space the layout gives it, with a 2-pixel black frame
        // and a 1-pixel white margin around the dots.
        const int left = (width() - w) / 2;
        const int top = (height() - h) / 2;
        p.fillRect(left - 2, top - 2, w + 4, h + 4, Qt::black);
        p.fillRect(left - 1, top - 1, w + 2, h + 2, Qt::white);
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x)
                p.fillRect(left + x * kPreviewDot, top + y * kPreviewDot, kPreviewDot, kPreviewDot,
                           picture_.Dot(x, y) ? Qt::black : Qt::white);
    }

private:
    cmcCharPicture& picture_;
};

}  // namespace

// parent_ is kept because Open disables the parent and closeEvent must enable it again.
cuiCEdit::cuiCEdit(QWidget* parent, const cmcCellCapsule& request, int zoom, int w, int h,
                   const std::vector<std::uint8_t>& dots, cmcGTex& texts, CellHandler* handler)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      request_(request),
      texts_(texts),
      handler_(handler),
      picture_(w, h, zoom, dots),
      parent_(parent) {
    setWindowTitle(QString::fromStdString(texts_.GetText("GI_AppInd_CharacterEditorCaption", 0)));

    auto* area = new DotAreaWidget(this, picture_);
    area_ = area;
    area_->move(kBorder, kBorder);

    auto* panel = new QWidget(this);
    toolBar_ = new cuiToolBar(panel, texts_, "GI_ToolBar_CEdit", &cuiImageList::ToolBar());
    // toolCells_ is built from the same text key as the toolbar, so button i and cell i describe
    // the same tool; ShowTool depends on that pairing.
    toolCells_ = std::make_unique<cmcOutline>(texts_, "GI_ToolBar_CEdit", OutlineKind::ToolBar);
    toolBar_->Build(nullptr, [this](cmcCellObj& cell) { ToolClicked(cell.imageIndex); });
    toolBar_->move(0, 0);
    toolBar_->adjustSize();
    preview_ = new PreviewBox(panel, picture_);
    area->changed = [this] { preview_->update(); };
    ok_ = new QPushButton(QString::fromStdString(texts_.GetText("GI_AppInd_Button_OkCancel", 0)), panel);
    cancel_ = new QPushButton(QString::fromStdString(texts_.GetText("GI_AppInd_Button_OkCancel", 1)), panel);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { Answer(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { close(); });

    const int panelInner = kPanelWidth - 2 * kBorder;
    const int buttonH = ok_->sizeHint().height();
    // Panel height is the larger of the dot area and the stacked toolbar, minimum preview, two
    // buttons with a 4-pixel gap, and borders; the buttons are pinned to the bottom and the
    // preview fills the space between toolbar and OK.
    const int panelH = std::max(picture_.AreaHeight(), toolBar_->height() + preview_->minimumHeight() +
                                                           2 * buttonH + 4 + 2 * kBorder);
    panel->setGeometry(kBorder + picture_.AreaWidth() + 2, kBorder, kPanelWidth, panelH);
    toolBar_->move(kBorder, kBorder);
    cancel_->setGeometry(kBorder, panelH - kBorder - buttonH, panelInner, buttonH);
    ok_->setGeometry(kBorder, panelH - kBorder - 2 * buttonH - 4, panelInner, buttonH);
    const int previewTop = kBorder + toolBar_->height() + 2;
    preview_->setGeometry(kBorder, previewTop, panelInner, ok_->y() - 2 - previewTop);
    setFixedSize(panel->x() + kPanelWidth + 2, kBorder + panelH + 2);
    ShowTool();
}

cuiCEdit::~cuiCEdit() = default;

cuiCEdit* cuiCEdit::Open(QWidget* parent, const cmcCellCapsule& request, int zoom, int w, int h,
                         const std::vector<std::uint8_t>& dots, cmcGTex& texts, CellHandler* handler) {
    auto* editor = new cuiCEdit(parent, request, zoom, w, h, dots, texts, handler);
    // With WA_DeleteOnClose the returned pointer becomes invalid once the editor is closed.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // Placed under the edited cell, as a selection list would be.
    if (auto at = PlaceUnderCell(request, editor->frameSize())) editor->move(*at);
    // Disabling the parent stands in for modality while the editor stays non-modal; closeEvent
    // re-enables it.
    if (parent) parent->setEnabled(false);
    editor->setEnabled(true);
    editor->show();
    editor->activateWindow();
    return editor;
}

void cuiCEdit::ToolClicked(int imageIndex) {
    switch (imageIndex) {
    // Indices 10 to 12 must follow the order of the Tool enum, because ShowTool finds the current
    // button as 10 plus the tool's value.
    case 10: picture_.SetTool(cmcCharPicture::Tool::Pen); break;
    case 11: picture_.SetTool(cmcCharPicture::Tool::Rectangle); break;
    case 12: picture_.SetTool(cmcCharPicture::Tool::Shift); break;
    case 0:
        if (Ui().MessageBox(texts_.GetText("GI_Sys_AppTitle", 0),
                            texts_.GetWholeText("GI_AppMess_Confirm_CEdit_Clear"), MsgIcon::Warning,
                            MsgButtons::OkCancel) == MsgAnswer::Ok) {
            picture_.Clear();
            // The repaint is done directly here, so the change record is discarded rather than
            // left for the next mouse event.
            picture_.TakeChanged();
            area_->update();
            preview_->update();
        }
        break;
    default: break;
    }
    // Runs after every click, clear included, so any checked state a click toggled is reset to
    // mark only the current tool.
    ShowTool();
}

void cuiCEdit::ShowTool() {
    const int wanted = 10 + static_cast<int>(picture_.CurrentTool());
    for (int i = 0; i < toolBar_->Count() && i < toolCells_->Size(); ++i) {
        QToolButton* b = toolBar_->Button(i);
        if (!b) continue;
        b->setCheckable(true);
        b->setChecked(toolCells_->Cell(i).imageIndex == wanted);
    }
}

void cuiCEdit::Answer() {
    // The answer wraps a Flex0 pick capsule as owner of a copy of the original request; both carry
    // the dot text and key 0.
    std::string text = picture_.Answer();
    cmcCellObj flex;
    flex.id = Flex0;
    cmcCellCapsule pick;
    pick.cell = &flex;
    pick.inputMode = InputMode::Pick;
    pick.key = 0;
    pick.inText = text;
    cmcCellCapsule answer = request_;
    answer.owner = &pick;
    answer.inputMode = InputMode::Pick;
    answer.key = 0;
    answer.inText = text;
    // Closing first re-enables the parent before the handler runs. WA_DeleteOnClose deletes
    // through deleteLater, so handler_ and the local capsules are still valid for the call.
    close();
    if (handler_) handler_->Handle(answer, true);
}

void cuiCEdit::closeEvent(QCloseEvent* event) {
    // Runs for OK, Cancel and the title-bar close alike, so the parent is always re-enabled.
    if (parent_) {
        parent_->setEnabled(true);
        parent_->activateWindow();
        parent_->setFocus();
    }
    QDialog::closeEvent(event);
}

}  // namespace klr
