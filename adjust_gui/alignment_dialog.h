// The question before an alignment file's values are sent: each differing item with the
// radio's value and the file's, ticked to be sent.
#pragma once

#include <QDialog>
#include <vector>

#include "adjust/stored_values.h"

class QListWidget;

namespace klr {

class AlignmentDialog : public QDialog {
    Q_OBJECT
public:
    AlignmentDialog(const QString& file, const std::vector<ValueDifference>& differences,
                    QWidget* parent = nullptr);

    // The ticked differences, to be sent.
    std::vector<ValueDifference> Chosen() const;
    QListWidget* List() const { return list_; }

private:
    std::vector<ValueDifference> differences_;
    QListWidget* list_ = nullptr;
};

}  // namespace klr
