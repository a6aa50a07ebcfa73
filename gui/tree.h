// cuiTree: the page index built from a tree outline. Nodes carry their cells; a selection is
// reported only after the change delay; warning marks overlay image 5 on the nodes of sheets
// with warnings (and on collapsed folders holding one).
#pragma once

#include <QTimer>
#include <QTreeWidget>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sheets/outline.h"

namespace klr {

class cmcGTex;
class cuiImageList;

class cuiTree : public QTreeWidget {
    Q_OBJECT
public:
    cuiTree(QWidget* parent, cmcGTex& texts, std::string name, const cuiImageList* images);
    ~cuiTree() override;

    // Builds the nodes (again, when called again) and expands the first one. The change delay
    // comes from "GI_Sys_TreeChangeDelay".
    void Build();
    // The selected node's cell; null when nothing is selected.
    const cmcCellObj* SelectedCell() const;
    // Sets the marks from the sheet names with warnings; kept for later expands and collapses.
    void MarkWarnings(const std::set<std::string>& sheets);
    // Removes every node whose cell has Flag flag (0..3) set, with its children.
    void RemoveFlagged(int flag);
    // The application's filter: maker pages unless in maker mode, pages of the other model.
    void Filter(bool makerMode, bool modelCps);

    // The width that shows every node's caption whole, collapsed folders' nodes included.
    int WholeCaptionsWidth() const;

    const cmcCellObj* CellOf(const QTreeWidgetItem* item) const;
    bool HasWarningMark(const QTreeWidgetItem* item) const;
    int ChangeDelay() const { return delay_.interval(); }

signals:
    // The selection changed and stayed for the change delay.
    void selectionSettled();

private:
    void Populate();
    void UpdateMarks();
    void SetIcon(QTreeWidgetItem* item, bool warning);

    cmcGTex& texts_;
    std::string name_;
    const cuiImageList* images_;
    std::unique_ptr<cmcOutline> outline_;
    std::vector<QTreeWidgetItem*> items_;  // per outline entry
    std::set<std::string> warnings_;
    QTimer delay_;
};

}  // namespace klr
