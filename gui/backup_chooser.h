// cuiBackupChooser: the backups in a list, newest first (date, radio, file), to choose the one
// written back into the radio.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QTreeWidget;

namespace klr {

class cmcGTex;
struct BackupEntry;

class cuiBackupChooser : public QDialog {
    Q_OBJECT
public:
    cuiBackupChooser(QWidget* parent, cmcGTex& texts, const std::vector<BackupEntry>& backups);
    QTreeWidget* List() const { return list_; }
    // The chosen backup's path; empty when none is current.
    std::string Chosen() const;

private:
    QTreeWidget* list_;
};

}  // namespace klr
