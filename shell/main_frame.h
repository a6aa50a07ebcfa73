// MainFrame: what the controller asks of its main window. The Qt window implements it with
// widgets; tests and the headless frame keep the same state without any.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klr {

class cmcCellObj;
class cuiSheet;
struct BackupEntry;
struct ImageComparison;

// Normal-position rectangle of the main window.
struct WindowBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The open and save dialogs' settings.
struct FileDialogRequest {
    std::string defaultExtension;
    std::string filter;
    std::string folder;
    std::string fileName;  // save dialog only: the proposed name
};

class MainFrame {
public:
    virtual ~MainFrame() = default;

    // The parent handed to the cell handler and to message boxes; opaque to core.
    virtual void* Window() = 0;
    virtual bool IsVisible() const = 0;
    // False while a modal box, a dialog or a clone operation runs.
    virtual bool IsEnabled() const = 0;
    // Window caption and application title.
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetWaitCursor(bool on) = 0;
    virtual void FocusMain() = 0;
    virtual void CloseWindow() = 0;
    virtual WindowBounds NormalBounds() const = 0;
    virtual int SplitterWidth() const = 0;

    // The sheet area. CreateSheet makes the sheet in the right panel without building it, so
    // the controller can set it up; ShowSheet builds it. Only one sheet exists at a time.
    virtual cuiSheet* CreateSheet(const std::string& name) = 0;
    virtual void ShowSheet() = 0;
    virtual void FreeSheet() = 0;
    virtual bool SheetShowing() const = 0;
    virtual bool TreeHasFocus() const = 0;
    virtual void FocusGrid() = 0;
    virtual void FocusTree() = 0;

    // The tree: built from "GI_Tree_Main" (freeing the old one), nodes removed by flag, the
    // first node selected.
    virtual void BuildTree() = 0;
    virtual void RemoveTreeNodes(int flag) = 0;
    virtual void SelectFirstTreeNode() = 0;
    virtual const cmcCellObj* SelectedTreeCell() const = 0;
    virtual void MarkTree(const std::vector<std::string>& sheets) = 0;
    // Selects the tree node that opens the sheet (its page then opens as on a click).
    virtual void SelectTreeSheet(const std::string& sheet) { (void)sheet; }
    // Selects the first node that opens sheet, without opening it; false when none does.
    virtual bool SelectTreeNodeOf(const std::string& sheet) {
        (void)sheet;
        return false;
    }
    // Node n of the tree in its order (folders included): false when there is no node n; cell
    // is null for a node without one. Print all walks the tree with it.
    virtual bool TreeNodeCell(int n, const cmcCellObj*& cell) const {
        (void)n;
        cell = nullptr;
        return false;
    }

    virtual void ShowToolBar(bool shown) = 0;
    virtual void RefreshToolBar() = 0;

    // Empty when the user cancels.
    virtual std::optional<std::string> AskOpenPath(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> AskSavePath(const FileDialogRequest& request) = 0;

    virtual void OpenHelp(const std::string& path) = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowCloneInfo() = 0;
    // Why typed input was refused or stored otherwise than typed, on the status line.
    virtual void ShowInputNote(const std::string& text) { (void)text; }
    // Maker mode: the status bar's last panel becomes the dark red panel with this text.
    virtual void ShowMakerPanel(const std::string& text) { (void)text; }

    // The list of a compare's differences, shown or brought up to date; closing it by the
    // user ends the compare (indMain::CloseComparison). CloseComparison only takes it away.
    virtual void ShowComparison(const std::string& title, const ImageComparison& comparison) {
        (void)title;
        (void)comparison;
    }
    virtual void CloseComparison() {}
    // A folder in the desktop's file manager.
    virtual void OpenFolder(const std::string& path) { (void)path; }
    // The user's choice among the backups (newest first); nothing when cancelled.
    virtual std::optional<std::string> ChooseBackup(const std::vector<BackupEntry>& backups) {
        (void)backups;
        return std::nullopt;
    }
};

}  // namespace klr
