// The list of backups to restore from.
#include "gui/backup_chooser.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/backups.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Rows keep the order of backups as passed in. Each row shows the date, the identity and only the
// file name. The full path is stored in column 0 under Qt::UserRole for Chosen to read.
cuiBackupChooser::cuiBackupChooser(QWidget* parent, cmcGTex& texts, const std::vector<BackupEntry>& backups)
    : QDialog(parent) {
    setWindowTitle(Q(texts.GetText("GI_Restore_Caption", 0)));
    auto* layout = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(3);
    list_->setHeaderLabels({Q(texts.GetText("GI_Restore_Columns", 0)),
                            Q(texts.GetText("GI_Restore_Columns", 1)),
                            Q(texts.GetText("GI_Restore_Columns", 2))});
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    for (const BackupEntry& b : backups) {
        auto* item = new QTreeWidgetItem(
            list_, {Q(b.when), Q(b.identity), Q(std::filesystem::path(b.path).filename().string())});
        item->setData(0, Qt::UserRole, Q(b.path));
    }
    for (int k = 0; k < 3; ++k) list_->resizeColumnToContents(k);
    // The first row is preselected so that OK right away picks it; with no backups nothing is
    // current and Chosen returns an empty string.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok =
        buttons->addButton(Q(texts.GetText("GI_AppInd_Button_OkCancel", 0)), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(texts.GetText("GI_AppInd_Button_OkCancel", 1)), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking or pressing Enter on a row accepts the dialog, the same as OK.
    connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);
    list_->setFocus();
    resize(560, 360);
}

std::string cuiBackupChooser::Chosen() const {
    const QTreeWidgetItem* item = list_->currentItem();
    // Returns the stored full path, not the file name shown in the third column.
    return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

}  // namespace klr
