// cuiMainWindow: the cloning program's main window. Menu, toolbar, the tree in the left panel,
// the open sheet in the right one and two status panels; everything it decides is indMain's.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "link/clone_manager.h"
#include "shell/main_frame.h"

// Forward declarations are enough here because the header holds these Qt types only by pointer.
class QFrame;
class QSplitter;
class QVBoxLayout;

namespace klr {

// The klr types below are held only by pointer or reference, so their full declarations are not
// needed in this header.
class CellHandler;
class cmcGTex;
class cuiCloneProgress;
class cuiCompareList;
class cuiHelpViewer;
class cuiMenu;
class cuiSheetView;
class cuiToolBar;
class cuiTree;
class indMain;

// The window plays three roles at once: it is the Qt main window, the MainFrame that the
// controller drives, and the CloneProgressView that cloning reports its progress to. The overrides
// in the sections below are the members each interface asks for.
class cuiMainWindow : public QMainWindow, public MainFrame, public CloneProgressView {
    Q_OBJECT
public:
    // Caption, font and bounds (pulled into the work area) are set here; Start builds the rest.
    cuiMainWindow(indMain& main, cmcGTex& texts);
    // The destructor is declared here and defined out of line.
    ~cuiMainWindow() override;

    // The handler that menus, toolbar and sheets ask; set before Start.
    void SetHandler(CellHandler* handler) { handler_ = handler; }
    // Menu, toolbar, panels, status bar, then the controller's start-up (template, tree).
    void Start();

    // Stand-ins for the file dialogs and the desktop's viewer (tests script them).
    std::function<std::optional<std::string>(const FileDialogRequest&)> openDialog;
    // Like openDialog, this returns std::optional, so a script can answer with no path. That is
    // the same form that AskOpenPath and AskSavePath return.
    std::function<std::optional<std::string>(const FileDialogRequest&)> saveDialog;
    std::function<void(const std::string& path)> openUrl;
    cuiHelpViewer* HelpViewer() const { return help_; }

    // Parts, for tests.
    cuiTree* Tree() const { return tree_; }
    cuiToolBar* ToolBar() const { return toolBar_; }
    cuiMenu* Menu() const { return menu_; }
    cuiSheetView* SheetView() const { return view_; }
    QSplitter* Splitter() const { return splitter_; }
    // Any index other than 0 gives the second panel, so StatusPanel(1) and StatusPanel(7) both
    // return status1_.
    QLabel* StatusPanel(int i) const { return i == 0 ? status0_ : status1_; }
    cuiCloneProgress* Progress() const { return progress_; }
    cuiCompareList* CompareList() const { return compareList_; }

    // MainFrame.
    void* Window() override { return static_cast<QWidget*>(this); }
    bool IsVisible() const override { return isVisible(); }
    bool IsEnabled() const override { return isEnabled(); }
    void SetCaption(const std::string& caption) override;
    void SetWaitCursor(bool on) override;
    void FocusMain() override;
    void CloseWindow() override { close(); }
    WindowBounds NormalBounds() const override;
    int SplitterWidth() const override;
    cuiSheet* CreateSheet(const std::string& name) override;
    void ShowSheet() override;
    void FreeSheet() override;
    // This is false before Start has created view_, and also whenever the view exists but
    // sheetShown_ is false.
    bool SheetShowing() const override { return view_ && sheetShown_; }
    bool TreeHasFocus() const override;
    void FocusGrid() override;
    void FocusTree() override;
    void BuildTree() override;
    void RemoveTreeNodes(int flag) override;
    void SelectFirstTreeNode() override;
    const cmcCellObj* SelectedTreeCell() const override;
    bool TreeNodeCell(int n, const cmcCellObj*& cell) const override;
    bool SelectTreeNodeOf(const std::string& sheet) override;
    void MarkTree(const std::vector<std::string>& sheets) override;
    void SelectTreeSheet(const std::string& sheet) override;
    void ShowToolBar(bool shown) override;
    void RefreshToolBar() override;
    std::optional<std::string> AskOpenPath(const FileDialogRequest& request) override;
    std::optional<std::string> AskSavePath(const FileDialogRequest& request) override;
    void ShowMakerPanel(const std::string& text) override;
    void ShowInputNote(const std::string& text) override;
    void OpenHelp(const std::string& path) override;
    void ShowAbout() override;
    void ShowCloneInfo() override;
    void ShowComparison(const std::string& title, const ImageComparison& comparison) override;
    void CloseComparison() override;
    void OpenFolder(const std::string& path) override;
    std::optional<std::string> ChooseBackup(const std::vector<BackupEntry>& backups) override;

    // CloneProgressView.
    void EnableMain(bool enabled) override;
    void OpenProgress() override;
    void ShowProgress(int cells) override;
    void ShowTimeLeft(std::optional<int> seconds) override;
    void CloseProgress() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceFromSettings();
    void LayOutStatusPanels();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // These are held by reference, so the controller and the texts passed to the constructor must
    // outlive the window.
    indMain& main_;
    cmcGTex& texts_;
    // The handler is not created here and stays null until SetHandler is called.
    CellHandler* handler_ = nullptr;
    // The widget pointers stay null until Start creates them, and the getters above return null
    // until then.
    cuiMenu* menu_ = nullptr;
    cuiToolBar* toolBar_ = nullptr;
    QSplitter* splitter_ = nullptr;
    bool treeWidened_ = false;
    QFrame* left_ = nullptr;
    QFrame* right_ = nullptr;
    QVBoxLayout* leftLayout_ = nullptr;
    QVBoxLayout* rightLayout_ = nullptr;
    cuiTree* tree_ = nullptr;
    cuiSheetView* view_ = nullptr;
    // Together with view_, this flag decides what SheetShowing returns.
    bool sheetShown_ = false;
    QLabel* status0_ = nullptr;
    QLabel* status1_ = nullptr;
    cuiHelpViewer* help_ = nullptr;
    cuiCloneProgress* progress_ = nullptr;
    cuiCompareList* compareList_ = nullptr;
    bool closed_ = false;
    bool makerPanel_ = false;
    QObject* aboutBox_ = nullptr;
};

}  // namespace klr
