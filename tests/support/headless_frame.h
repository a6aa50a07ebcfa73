// A main window without pixels for controller tests: a headless sheet, the tree as an outline,
// scripted file dialogs, and a record of what the controller asked.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "shell/main_frame.h"

namespace klr::test {

class HeadlessFrame : public MainFrame {
public:
    explicit HeadlessFrame(cmcGTex& texts) : texts_(texts) {}

    // Paths the dialogs answer in turn; an empty optional is Cancel. Out of answers: Cancel.
    void AnswerOpen(std::optional<std::string> path) { openAnswers_.push_back(std::move(path)); }
    void AnswerSave(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
    // Selects tree entry i (an index into the outline's entries).
    void SelectTreeEntry(int i) { selected_ = i; }
    cmcOutline* Tree() { return tree_.get(); }

    void* Window() override { return this; }
    bool IsVisible() const override { return visible; }
    bool IsEnabled() const override { return enabled; }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetWaitCursor(bool on) override { waitCursor = on; }
    void FocusMain() override { focus = Focus::Main; }
    void CloseWindow() override { closeRequests++; }
    WindowBounds NormalBounds() const override { return bounds; }
    int SplitterWidth() const override { return splitter; }

    cuiSheet* CreateSheet(const std::string& name) override;
    void ShowSheet() override;
    void FreeSheet() override;
    bool SheetShowing() const override { return sheet_ && shown_; }
    bool TreeHasFocus() const override { return focus == Focus::Tree; }
    void FocusGrid() override { focus = Focus::Grid; }
    void FocusTree() override { focus = Focus::Tree; }

    void BuildTree() override;
    void RemoveTreeNodes(int flag) override;
    void SelectFirstTreeNode() override { selected_ = tree_ && tree_->Size() > 0 ? 0 : -1; }
    const cmcCellObj* SelectedTreeCell() const override;
    void MarkTree(const std::vector<std::string>& sheets) override { marked = sheets; }
    bool TreeNodeCell(int n, const cmcCellObj*& cell) const override;
    bool SelectTreeNodeOf(const std::string& sheet) override;

    void ShowToolBar(bool shown) override { toolBarShown = shown; }
    void RefreshToolBar() override { toolBarRefreshes++; }

    std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
    std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;

    void OpenHelp(const std::string& path) override { helpOpened = path; }
    void ShowAbout() override { aboutShown++; }
    void ShowCloneInfo() override { cloneInfoShown++; }
    void ShowMakerPanel(const std::string& text) override { makerPanel = text; }
    void ShowInputNote(const std::string& text) override { inputNotes.push_back(text); }

    enum class Focus { Main, Tree, Grid };

    bool visible = true;
    bool enabled = true;
    std::string caption;
    bool waitCursor = false;
    Focus focus = Focus::Main;
    int closeRequests = 0;
    WindowBounds bounds{10, 20, 640, 480};
    int splitter = 180;
    std::vector<std::string> marked;
    bool toolBarShown = false;
    int toolBarRefreshes = 0;
    std::vector<FileDialogRequest> dialogs;  // every dialog opened, in order
    std::string helpOpened;
    int aboutShown = 0;
    int cloneInfoShown = 0;
    std::string makerPanel;               // the maker panel's text once shown
    std::vector<std::string> inputNotes;  // the status line's notes, in order
    int sheetsBuilt = 0;

private:
    cmcGTex& texts_;
    std::unique_ptr<cuiSheet> sheet_;
    bool shown_ = false;
    std::unique_ptr<cmcOutline> tree_;
    int selected_ = -1;
    std::deque<std::optional<std::string>> openAnswers_;
    std::deque<std::optional<std::string>> saveAnswers_;
};

}  // namespace klr::test
