// cuiTree: nodes from the outline, the change delay, warning marks and flag filters.
#include "gui/tree.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <charconv>

#include "gui/image_list.h"
#include "gui/qt_colours.h"
#include "gui/qt_fonts.h"
#include "print/qt_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Custom item roles: the outline entry index that maps an item back to its cell, and whether the
// warning overlay is currently drawn.
constexpr int kEntryRole = Qt::UserRole + 1;
constexpr int kWarningRole = Qt::UserRole + 2;

// Skips leading spaces and tabs, then parses a decimal number. If there are no digits, or the
// number is out of range, from_chars leaves v at 0. Negatives clamp to 0, so " -5" gives 0 and
// "250ms" gives 250.
int DecimalValue(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    int v = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), v);
    return std::max(0, v);
}

}  // namespace

cuiTree::cuiTree(QWidget* parent, cmcGTex& texts, std::string name, const cuiImageList* images)
    : QTreeWidget(parent), texts_(texts), name_(std::move(name)), images_(images) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A single-shot timer is restarted on every current-item change, so quick moves through the
    // tree emit selectionSettled once, after the last item has stayed for the interval.
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &cuiTree::selectionSettled);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { delay_.start(); });
    // Expanding or collapsing changes which folders carry a mark for hidden sheets, so the marks
    // are recomputed.
    connect(this, &QTreeWidget::itemExpanded, this, [this] { UpdateMarks(); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this] { UpdateMarks(); });
}

cuiTree::~cuiTree() = default;

void cuiTree::Build() {
    // The interval is read again on each Build. Empty or non-numeric text gives 0, which reports a
    // selection on the next event loop pass.
    delay_.setInterval(DecimalValue(texts_.GetText("GI_Sys_TreeChangeDelay", 0)));
    outline_ = std::make_unique<cmcOutline>(texts_, name_, OutlineKind::Tree);
    const cmcCellObj& basic = outline_->BasicCell();
    if (const cmcFont* font = basic.EffectiveFont()) setFont(QtFont(*font));
    QPalette p = palette();
    p.setColor(QPalette::Base, QtColour(basic.colour));
    setPalette(p);
    if (images_) setIconSize(QSize(images_->Width(), images_->Width()));
    Populate();
}

void cuiTree::Populate() {
    // Signals are blocked so that clearing, rebuilding and expanding do not start the delay or
    // trigger UpdateMarks per item. That is why the timer is stopped and the marks are updated
    // explicitly at the end.
    blockSignals(true);
    clear();
    items_.clear();
    const auto& entries = outline_->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const cmcOutline::Entry& e = entries[i];
        // Entries must list each parent before its children: e.parent indexes an item already
        // pushed into items_.
        auto* item = e.parent >= 0 ? new QTreeWidgetItem(items_[static_cast<size_t>(e.parent)])
                                   : new QTreeWidgetItem(this);
        item->setText(0, ToQString(e.cell->Caption()));
        item->setData(0, kEntryRole, static_cast<int>(i));
        items_.push_back(item);
        SetIcon(item, false);
    }
    if (topLevelItemCount() > 0) topLevelItem(0)->setExpanded(true);
    blockSignals(false);
    delay_.stop();
    UpdateMarks();
}

int cuiTree::WholeCaptionsWidth() const {
    // Per node: its indentation (the root's decoration counts as one level), icon, gap, text.
    const int gap = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<cuiTree*>(this)); *it; ++it) {
        // With root decoration, a node two levels below a top-level item counts 1 + 2 = 3
        // indentations. The iterator visits collapsed children too.
        int depth = rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        const int w = depth * indentation() + iconSize().width() + gap +
                      fontMetrics().horizontalAdvance((*it)->text(0));
        widest = std::max(widest, w);
    }
    // Both frame sides and the scrollbar's width are added whether or not the scrollbar is shown.
    return widest + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

const cmcCellObj* cuiTree::CellOf(const QTreeWidgetItem* item) const {
    if (!item || !outline_) return nullptr;
    // The stored index is valid because items_ is rebuilt from the same outline whenever the
    // outline changes.
    return outline_->Entries()[static_cast<size_t>(item->data(0, kEntryRole).toInt())].cell.get();
}

const cmcCellObj* cuiTree::SelectedCell() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : CellOf(selected.front());
}

bool cuiTree::HasWarningMark(const QTreeWidgetItem* item) const {
    return item && item->data(0, kWarningRole).toBool();
}

void cuiTree::SetIcon(QTreeWidgetItem* item, bool warning) {
    // The flag is stored before the image checks, so HasWarningMark follows the marks even when no
    // image is drawn.
    item->setData(0, kWarningRole, warning);
    if (!images_) return;
    QPixmap image = images_->Image(CellOf(item)->imageIndex);
    if (image.isNull()) return;
    if (warning) {
        // The warning image is painted over a copy of the node's image, at its top-left corner.
        QPainter p(&image);
        p.drawPixmap(0, 0, images_->Image(cuiImageList::kWarning));
    }
    item->setIcon(0, QIcon(image));
}

void cuiTree::MarkWarnings(const std::set<std::string>& sheets) {
    warnings_ = sheets;
    UpdateMarks();
}

void cuiTree::UpdateMarks() {
    if (!outline_) return;
    std::vector<bool> expanded(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) expanded[i] = items_[i]->isExpanded();
    // WarningMarks returns one mark per entry, given each entry's expanded state. Only items whose
    // mark changed get a new icon.
    const std::vector<bool> marks = outline_->WarningMarks(warnings_, expanded);
    for (size_t i = 0; i < items_.size(); ++i) {
        if (marks[i] != HasWarningMark(items_[i])) SetIcon(items_[i], marks[i]);
    }
}

void cuiTree::RemoveFlagged(int flag) {
    // Flags outside 0..3 are ignored. The outline's RemoveFlagged is repeated until it reports
    // nothing left to remove, then the items are rebuilt because entry indices have shifted.
    if (!outline_ || flag < 0 || flag > 3) return;
    while (outline_->RemoveFlagged(flag)) {}
    Populate();
}

void cuiTree::Filter(bool makerMode, bool modelCps) {
    if (!outline_) return;
    outline_->FilterTree(makerMode, modelCps);
    Populate();
}

}  // namespace klr
