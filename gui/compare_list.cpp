// The compare's list of differences.
#include "gui/compare_list.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "shell/image_compare.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

constexpr int kColumns = 5;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// "%0*X" pads upper-case hex with zeros to the given width, so Hex(0x1A, 4) gives "001A"; 16 bytes
// is enough for any int.
QString Hex(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

cuiCompareList::cuiCompareList(QWidget* mainWindow, cmcGTex& texts)
    : QDialog(mainWindow, Qt::Tool), texts_(texts) {
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(kColumns);
    QStringList headers;
    for (int k = 0; k < kColumns; ++k) headers << Q(texts_.GetText("GI_Compare_Columns", k));
    list_->setHeaderLabels(headers);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    layout->addWidget(list_);
    summary_ = new QLabel(this);
    summary_->setTextFormat(Qt::PlainText);
    layout->addWidget(summary_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(Q(texts_.GetText("GI_Compare_Close", 0)), QDialogButtonBox::RejectRole);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(buttons);
    // Moving through the list with the keys or the mouse shows each cell in turn.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // filling_ mutes onChoose while Show rebuilds the list; rows for unmapped bytes carry -1
        // because there is no cell to show.
        if (filling_ || !item || !onChoose) return;
        const int n = item->data(0, Qt::UserRole).toInt();
        if (n >= 0) onChoose(n);
    });
    // Every way of closing a dialog ends in finished.
    connect(this, &QDialog::finished, this, [this] {
        // onClose fires on every close path because all of them end in finished.
        if (onClose) onClose();
    });
    resize(720, 320);
}

void cuiCompareList::Show(const std::string& title, const ImageComparison& comparison) {
    setWindowTitle(Q(title));
    // The current row is remembered by position and restored if still in range, so a refreshed
    // comparison keeps the place by index, not by content.
    const int current = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    filling_ = true;
    list_->clear();
    for (size_t n = 0; n < comparison.cells.size(); ++n) {
        const CellDifference& d = comparison.cells[n];
        auto* item = new QTreeWidgetItem(list_, {Q(d.page), Q(d.row), Q(d.column), Q(d.valueA), Q(d.valueB)});
        item->setData(0, Qt::UserRole, static_cast<int>(n));
    }
    // Unmapped bytes are listed after the cells, with a 4-digit address and 2-digit values for
    // each side.
    for (const ByteDifference& b : comparison.unmappedBytes) {
        auto* item =
            new QTreeWidgetItem(list_, {Q(texts_.GetText("GI_Compare_NoCell", 0)), "0x" + Hex(b.address, 4),
                                        QString(), Hex(b.a, 2), Hex(b.b, 2)});
        item->setData(0, Qt::UserRole, -1);
    }
    if (current >= 0 && current < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(current));
    filling_ = false;
    for (int k = 0; k < kColumns; ++k) list_->resizeColumnToContents(k);
    // The count covers both mapped cell differences and unmapped byte differences.
    const int count = static_cast<int>(comparison.cells.size() + comparison.unmappedBytes.size());
    std::string summary = comparison.equal
                              ? texts_.GetText("GI_Compare_Summary", 0)
                              : FormatText(texts_.GetText("GI_Compare_Summary", 1), std::to_string(count));
    if (comparison.makerCells > 0)
        summary +=
            "\n" + FormatText(texts_.GetText("GI_Compare_Summary", 2), std::to_string(comparison.makerCells));
    summary_->setText(Q(summary));
    // Shown and raised only the first time; later calls refresh the contents without bringing the
    // window to the front.
    if (!isVisible()) {
        show();
        raise();
    }
}

}  // namespace klr
