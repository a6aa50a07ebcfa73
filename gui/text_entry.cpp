// The text-entry dialog: layout, the character table's own handler, commit rules.
#include "gui/text_entry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "gui/dialog_placement.h"
#include "gui/grid.h"
#include "gui/image_list.h"
#include "gui/qt_colours.h"
#include "gui/qt_fonts.h"
#include "gui/sheet_view.h"
#include "image/eeprom.h"
#include "model/char_text_form.h"
#include "model/glyph_drawing.h"
#include "sheets/cell_names.h"
#include "sheets/cell_obj.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Glyphs drawn straight on a painter.
class PainterCanvas : public Canvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
    Colour FontColour() const override { return colour_; }
    void SetFontColour(Colour colour) override { colour_ = colour; }
    // Rect's right and bottom are exclusive, so Rect{2, 2, 10, 8} fills a QRect at (2, 2) that is
    // 8 wide and 6 high.
    void FillRect(const Rect& r, Colour colour) override {
        painter_.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QtColour(colour));
    }
    void DrawText(int x, int y, std::string_view text) override {
        painter_.setPen(QtColour(colour_));
        // The y given is the top of the text, while QPainter draws at the baseline, so the font's
        // ascent is added.
        painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()),
                          QString::fromUtf8(text.data(), text.size()));
    }

private:
    QPainter& painter_;
    Colour colour_ = kClWindowText;
};

class Preview : public QWidget {
public:
    Preview(QWidget* parent, const cmcEeprom& image, int length)
        : QWidget(parent), image_(image), length_(length) {}
    void SetCodes(std::vector<std::uint8_t> codes) {
        codes_ = std::move(codes);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // A copy with a zero appended gives DrawGlyphs a terminated buffer without changing the
        // stored codes.
        std::vector<std::uint8_t> codes = codes_;
        codes.push_back(0);
        PainterCanvas canvas(p);
        // Inset 2 pixels on every side so the glyphs stay clear of the border drawn above.
        Rect r{2, 2, width() - 2, height() - 2};
        DrawGlyphs(canvas, r, false, codes.data(), length_, image_.Data() + cuiFText::kUserCharBase, false);
    }

private:
    const cmcEeprom& image_;
    int length_;
    std::vector<std::uint8_t> codes_;
};

}  // namespace

// The character table's handler: its Flex0 cells stand for character codes.
class cuiFText::TableHandler : public CellHandler {
public:
    explicit TableHandler(cuiFText& dialog) : dialog_(dialog) {}
    HandleResult Handle(cmcCellCapsule& rq, bool interactive) override {
        // Requests without a cell are ignored.
        if (!rq.cell) return HandleResult::None;
        if (rq.cell->id != Flex0) {
            const cmcCellObj* edited = dialog_.request_.cell;
            // The cell being edited is answered with None here instead of passing its own request
            // back to the outer handler; other non-Flex0 cells go to that handler when there is
            // one.
            if (edited && rq.cell->id == edited->id) return HandleResult::None;
            return dialog_.handler_ ? dialog_.handler_->Handle(rq, interactive) : HandleResult::None;
        }
        const int code = rq.cell->index;
        // A display request draws the one glyph for this cell's code and clears the output text,
        // so no text is painted over the glyph.
        if (rq.canvas) {
            std::uint8_t codes[2] = {static_cast<std::uint8_t>(code), 0};
            DrawGlyphs(*rq.canvas, rq.rect, true, codes, 1, dialog_.image_.Data() + kUserCharBase, false);
            rq.outText.clear();
            return HandleResult::None;
        }
        const int key = rq.key;
        // Space and double-click both insert the code; only double-click moves focus back to the
        // text field.
        if (key == RK_Space || key == RK_DblClick) {
            dialog_.InsertCode(code);
            if (key == RK_DblClick) dialog_.field_->setFocus();
        } else if (key == RK_Enter) {
            dialog_.Commit();
        } else if (key == RK_Backspace) {
            dialog_.field_->setFocus();
        } else if (key >= 33 && key <= 255) {
            dialog_.InsertCode(key);
            dialog_.field_->setFocus();
        }
        return HandleResult::None;
    }

private:
    cuiFText& dialog_;
};

cuiFText::cuiFText(QWidget* window, const cmcCellCapsule& request, cmcGTex& texts, const std::string& text,
                   bool wholeSelected, CellHandler* handler, const cmcEeprom& image, int settingLength)
    : QFrame(window, Qt::Tool | Qt::FramelessWindowHint),
      request_(request),
      handler_(handler),
      image_(image),
      settingLength_(settingLength) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(7, 7, 7, 7);
    column->setSpacing(5);

    field_ = new QLineEdit(this);
    field_->setMaxLength(kMaxText);
    if (request.cell) {
        if (const cmcFont* font = request.cell->EffectiveFont()) field_->setFont(QtFont(*font));
    }
    // One and a half lines plus 4 pixels: a font 16 pixels high gives a field 28 high and a
    // preview 30 high.
    const int fieldHeight = field_->fontMetrics().height() * 3 / 2 + 4;
    field_->setFixedHeight(fieldHeight);
    field_->installEventFilter(this);
    column->addWidget(field_);

    auto* preview = new Preview(this, image_, settingLength_);
    preview->setFixedHeight(fieldHeight + 2);
    preview_ = preview;
    column->addWidget(preview_);

    tableHandler_ = std::make_unique<TableHandler>(*this);
    table_ = new cuiSheetView(this, &request_, Flex0, 0, texts, "GI_Sheet_Sel_Text", &cuiImageList::Tree());
    // The handler and window must be set before Show, which builds the table and asks the handler
    // for its cells.
    table_->Sheet().SetHandler(tableHandler_.get());
    table_->Sheet().SetWindow(static_cast<QWidget*>(this));
    table_->Show();
    table_->Grid().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->Grid().installEventFilter(this);
    const QSize need = table_->RequiredSize();
    const int scrollWidth =
        table_->Grid().verticalScrollBar() ? table_->Grid().verticalScrollBar()->sizeHint().width() : 16;
    // Horizontal scrolling is off, so the width adds room for the vertical scroll bar (16 pixels
    // when the grid has none); the height is a third of the full table, e.g. 150 for 450.
    table_->setFixedSize(need.width() + scrollWidth, need.height() * 5 / 15);
    column->addWidget(table_);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    buttons->addStretch(1);
    ok_ = new QPushButton(QString::fromStdString(texts.GetText("GI_AppInd_Button_OkCancel", 0)), this);
    cancel_ = new QPushButton(QString::fromStdString(texts.GetText("GI_AppInd_Button_OkCancel", 1)), this);
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { Commit(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

    // Connected before the text is set so the preview follows every change from the start.
    connect(field_, &QLineEdit::textChanged, this,
            [this, preview](const QString& t) { preview->SetCodes(TextToCharCodes(t.toStdString())); });
    field_->setText(QString::fromStdString(text));
    if (wholeSelected) {
        field_->selectAll();
    } else {
        field_->setCursorPosition(field_->text().size());
    }
    // Set explicitly because setText emits no change signal when the text equals the field's
    // current one, for example when both are empty.
    preview->SetCodes(TextToCharCodes(text));
    adjustSize();
}

cuiFText::~cuiFText() = default;

cuiFText* cuiFText::Open(QWidget* window, const cmcCellCapsule& request, cmcGTex& texts,
                         const std::string& text, bool wholeSelected, CellHandler* handler,
                         const cmcEeprom& image) {
    auto* dialog = new cuiFText(window, request, texts, text, wholeSelected, handler, image);
    // Close then destroys the dialog, so the returned pointer must not be used after Commit or
    // Cancel.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog stays at its default position when no place under the cell is found.
    if (auto at = PlaceUnderCell(request, dialog->size())) dialog->move(*at);
    dialog->show();
    dialog->activateWindow();
    dialog->field_->setFocus();
    return dialog;
}

void cuiFText::InsertCode(int code) {
    // Codes are cut to one byte before conversion; insert replaces any selected text at the
    // cursor.
    std::uint8_t c = static_cast<std::uint8_t>(code);
    field_->insert(QString::fromStdString(CharCodesToText(&c, 1)));
}

void cuiFText::Commit() {
    // The flags make Commit run once: a later deactivation, a second Enter, or an Enter after
    // Cancel does nothing.
    if (done_ || cancelled_) return;
    done_ = true;
    cmcCellObj flex;
    flex.id = Flex0;
    cmcCellCapsule pick;
    pick.cell = &flex;
    pick.inputMode = InputMode::Pick;
    pick.inText = field_->text().toStdString();
    // The answer is a copy of the original request whose owner is a pick from a Flex0 cell
    // carrying the field's text; pick and flex are locals, so they are valid only during the
    // handler call.
    cmcCellCapsule answer = request_;
    answer.owner = &pick;
    answer.inputMode = InputMode::Pick;
    answer.key = 0;
    answer.inText = pick.inText;
    // Closed before the handler runs; with delete-on-close the object is deleted later, so its
    // members are still usable for the call below.
    close();
    if (handler_) handler_->Handle(answer, true);
}

void cuiFText::Cancel() {
    // A cancel after a commit does nothing, and setting the flag keeps a later deactivation from
    // committing.
    if (done_) return;
    cancelled_ = true;
    close();
}

bool cuiFText::event(QEvent* e) {
    // Clicking away from the dialog commits, like OK, unless it was already closed or answered.
    if (e->type() == QEvent::WindowDeactivate && !cancelled_ && !done_ && isVisible()) Commit();
    return QFrame::event(e);
}

bool cuiFText::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == field_) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Commit();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                Cancel();
                return true;
            }
        } else if (watched == &table_->Grid() && key->key() == Qt::Key_Escape) {
            field_->setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

}  // namespace klr
