// cuiCompareList: the differences of a compare in a small window beside the main one: page,
// row, column, the value in the open image and in the other, then the differing bytes of no
// cell. Choosing a cell's line goes to that cell; closing the window ends the compare.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QTreeWidget;

namespace klr {

class cmcGTex;
struct ImageComparison;

class cuiCompareList : public QDialog {
    Q_OBJECT
public:
    cuiCompareList(QWidget* mainWindow, cmcGTex& texts);

    // Fills the list again; the line that was current stays current when it still exists.
    void Show(const std::string& title, const ImageComparison& comparison);
    QTreeWidget* List() const { return list_; }
    QLabel* Summary() const { return summary_; }

    // The cell difference n was chosen.
    std::function<void(int n)> onChoose;
    // The window was closed (its button, Escape, the title bar).
    std::function<void()> onClose;

private:
    cmcGTex& texts_;
    QTreeWidget* list_;
    QLabel* summary_;
    bool filling_ = false;
};

}  // namespace klr
