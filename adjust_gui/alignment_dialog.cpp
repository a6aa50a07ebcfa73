// The alignment dialog's list of differences.
#include "adjust_gui/alignment_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace klr {

AlignmentDialog::AlignmentDialog(const QString& file, const std::vector<ValueDifference>& differences,
                                 QWidget* parent)
    : QDialog(parent), differences_(differences) {
    setWindowTitle(tr("Load alignment"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("%1 differs from the radio in these values.\n"
                                    "The ticked ones are sent to the radio.")
                                     .arg(file)));
    list_ = new QListWidget;
    // There is one row per difference, in the same order, so row i stands for differences_[i].
    // "radio" shows from and "file" shows to, matching how LoadAlignmentFrom builds the
    // differences.
    for (const ValueDifference& d : differences_) {
        auto* item = new QListWidgetItem(QString("%1: radio %2, file %3")
                                             .arg(QString::fromUtf8(StoredValues()[d.index].title))
                                             .arg(d.from)
                                             .arg(d.to));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Every row starts ticked, so pressing Send without changes sends all differences.
        item->setCheckState(Qt::Checked);
        list_->addItem(item);
    }
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Only the Ok button's caption changes; it still emits accepted, which the caller sees as exec
    // returning Accepted.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Send"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<ValueDifference> AlignmentDialog::Chosen() const {
    std::vector<ValueDifference> chosen;
    // Row i is taken as differences_[i], which holds while the rows stay as the constructor added
    // them; only the check state is read back.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            chosen.push_back(differences_[static_cast<std::size_t>(i)]);
    return chosen;
}

}  // namespace klr
