// The headless main window.
#include "tests/support/headless_frame.h"

#include "sheets/cell_names.h"
#include "sheets/cell_obj.h"

namespace klr::test {

// Replaces any earlier sheet, which the unique_ptr destroys, and keeps the new one hidden until
// ShowSheet, so SheetShowing stays false in between.
cuiSheet* HeadlessFrame::CreateSheet(const std::string& name) {
    sheet_ = std::make_unique<cuiSheet>(nullptr, 0, 0, texts_, name);
    shown_ = false;
    return sheet_.get();
}

// Without a sheet this does nothing and counts nothing; showing the same sheet twice counts twice.
void HeadlessFrame::ShowSheet() {
    if (!sheet_) return;
    sheet_->Show();
    shown_ = true;
    sheetsBuilt++;
}

void HeadlessFrame::FreeSheet() {
    sheet_.reset();
    shown_ = false;
}

// A fresh outline makes old entry indices meaningless, so the selection goes back to none (-1).
void HeadlessFrame::BuildTree() {
    tree_ = std::make_unique<cmcOutline>(texts_, "GI_Tree_Main", OutlineKind::Tree);
    selected_ = -1;
}

void HeadlessFrame::RemoveTreeNodes(int flag) {
    if (!tree_) return;
    // Calls RemoveFlagged again until it reports nothing removed, so every entry carrying the flag
    // goes.
    while (tree_->RemoveFlagged(flag)) {}
}

const cmcCellObj* HeadlessFrame::SelectedTreeCell() const {
    // SelectTreeEntry stores any index unchecked, so the range is checked here, and an
    // out-of-range selection reads as none.
    if (!tree_ || selected_ < 0 || selected_ >= tree_->Size()) return nullptr;
    return tree_->Entries()[static_cast<size_t>(selected_)].cell.get();
}

// Selects the first entry whose cell calls the given sheet; when none matches, the selection stays
// as it was.
bool HeadlessFrame::SelectTreeNodeOf(const std::string& sheet) {
    for (int i = 0; tree_ && i < tree_->Size(); ++i) {
        const cmcCellObj& cell = *tree_->Entries()[static_cast<size_t>(i)].cell;
        if (cell.id == CallSheet && cell.parameter && *cell.parameter == sheet) {
            selected_ = i;
            return true;
        }
    }
    return false;
}

bool HeadlessFrame::TreeNodeCell(int n, const cmcCellObj*& cell) const {
    cell = nullptr;
    if (!tree_ || n < 0 || n >= tree_->Size()) return false;
    cell = tree_->Entries()[static_cast<size_t>(n)].cell.get();
    return true;
}

// The request is recorded before the answer is taken, so cancelled dialogs show up in dialogs too.
std::optional<std::string> HeadlessFrame::AskOpenPath(const FileDialogRequest& request) {
    dialogs.push_back(request);
    if (openAnswers_.empty()) return std::nullopt;
    auto a = openAnswers_.front();
    openAnswers_.pop_front();
    return a;
}

std::optional<std::string> HeadlessFrame::AskSavePath(const FileDialogRequest& request) {
    dialogs.push_back(request);
    if (saveAnswers_.empty()) return std::nullopt;
    auto a = saveAnswers_.front();
    saveAnswers_.pop_front();
    return a;
}

}  // namespace klr::test
