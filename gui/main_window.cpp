// The main window: building its parts, placing it, and doing what the controller asks.
#include "gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "gui/backup_chooser.h"
#include "gui/clone_progress.h"
#include "gui/compare_list.h"
#include "gui/help_viewer.h"
#include "gui/image_list.h"
#include "gui/information_dialog.h"
#include "gui/menu.h"
#include "gui/program_icon.h"
#include "gui/qt_fonts.h"
#include "gui/sheet_view.h"
#include "gui/tool_bar.h"
#include "gui/tree.h"
#include "model/input_notes.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "shell/text_format.h"
#include "shell/window_bounds.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Both splitter panes use this raised panel with 2-pixel lines.
QFrame* Panel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    return panel;
}

// The tree or sheet fills its pane, with 2-pixel margins and no spacing.
QVBoxLayout* FillLayout(QWidget* w) {
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    return layout;
}

}  // namespace

// Only title, icon, font and placement are set here; menus, panes and status bar come in Start().
cuiMainWindow::cuiMainWindow(indMain& main, cmcGTex& texts) : main_(main), texts_(texts) {
    const QString title = QString::fromStdString(texts_.GetText("GI_Sys_AppTitle", 0));
    setWindowTitle(title);
    setWindowIcon(ProgramIcon());
    QApplication::setApplicationDisplayName(QString());
    cmcCellObj basic;
    ParseCellSpec(basic, texts_.GetText("GI_Form_Main_BasicCell", 0), nullptr);
    // The basic cell's font, when the spec gives one, becomes the window's font and so the default
    // for its children.
    if (const cmcFont* font = basic.EffectiveFont()) setFont(QtFont(*font));
    setMinimumSize(kMinWindowWidth, kMinWindowHeight);
    PlaceFromSettings();
}

cuiMainWindow::~cuiMainWindow() {
    // After closeEvent the controller is already detached, so it is not detached twice.
    if (!closed_) main_.Detach();
}

namespace {

// The work area of the screen that holds the point, else of the primary screen.
WorkArea WorkAreaAt(int x, int y) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024×768 area at the origin is used.
    if (!screen) return {0, 0, 1024, 768};
    const QRect work = screen->availableGeometry();
    // QRect's right and bottom are inclusive, so one is added: a 1920-pixel screen at 0 has
    // right() 1919 and gives 1920.
    return {work.left(), work.top(), work.right() + 1, work.bottom() + 1};
}

}  // namespace

void cuiMainWindow::PlaceFromSettings() {
    const indEnviron& env = main_.Environ();
    WindowBounds b{env.WindowLeft, env.WindowTop, env.WindowWidth, env.WindowHeight};
    // The saved bounds are fitted to the work area of the screen under their top-left corner, or
    // of the primary screen when no screen is there.
    b = FitToWorkArea(b, WorkAreaAt(b.left, b.top));
    resize(b.width, b.height);
    move(b.left, b.top);
}

// The panes, splitter and status panels are made before main_.Start, because the controller's
// calls back (BuildTree, CreateSheet, the status texts) use them.
void cuiMainWindow::Start() {
    menu_ = new cuiMenu(this, menuBar(), texts_, "GI_Menu_Main", handler_);
    menu_->Build();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolBar_ = new cuiToolBar(central, texts_, "GI_ToolBar_Main", &cuiImageList::ToolBar());
    toolBar_->Build(handler_);
    column->addWidget(toolBar_);

    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setHandleWidth(3);
    splitter_->setChildrenCollapsible(false);
    splitter_->setOpaqueResize(true);
    left_ = Panel(splitter_);
    left_->setMinimumWidth(kMinSplitterWidth);
    leftLayout_ = FillLayout(left_);
    right_ = Panel(splitter_);
    rightLayout_ = FillLayout(right_);
    splitter_->addWidget(left_);
    splitter_->addWidget(right_);
    // Only the right pane grows or shrinks as the window is resized.
    splitter_->setStretchFactor(1, 1);
    const int leftWidth = FitSplitter(main_.Environ().SplitterV, width());
    // The right pane gets the rest of the window's width, at least 1 pixel.
    splitter_->setSizes({leftWidth, std::max(1, width() - leftWidth)});
    column->addWidget(splitter_, 1);
    setCentralWidget(central);

    status0_ = new QLabel(this);
    status0_->setFrameStyle(QFrame::NoFrame);
    status1_ = new QLabel(this);
    status1_->setFrameStyle(QFrame::NoFrame);
    statusBar()->addWidget(status0_, 1);
    statusBar()->addPermanentWidget(status1_);
    // The status bar's resize events reach eventFilter, which lays the panels out again.
    statusBar()->installEventFilter(this);
    LayOutStatusPanels();

    main_.SetProgressView(this);
    main_.Start(*this);
}

void cuiMainWindow::LayOutStatusPanels() {
    // The second panel is square; the first takes the rest, at least 100 pixels.
    const int h = statusBar()->height();
    // Once the maker panel is shown, its width comes from its caption and is no longer made
    // square.
    if (!makerPanel_) status1_->setFixedWidth(h);
    // With a 800-pixel bar and a 20-pixel square panel the first gets 780; on a 90-pixel bar it
    // still gets 100.
    status0_->setMinimumWidth(std::max(100, statusBar()->width() - status1_->width()));
}

bool cuiMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only while ShowAbout's box is open, and only single printable ASCII characters (codes 32 to
    // 126), are passed to the controller.
    if (aboutBox_ && watched == aboutBox_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() < 127) {
            main_.AboutKey(static_cast<char>(typed[0].unicode()));
        }
    }
    if (watched == statusBar() && event->type() == QEvent::Resize && status1_) LayOutStatusPanels();
    return QMainWindow::eventFilter(watched, event);
}

void cuiMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The controller sets the title each time the window is shown.
    main_.UpdateTitle();
}

void cuiMainWindow::closeEvent(QCloseEvent* event) {
    // A close after the window is already closed, or one the controller refuses through
    // CloseQuery, leaves the window open.
    if (closed_ || !main_.CloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // closed_ keeps a later close and the destructor from repeating these steps; the comparison
    // and sheet go before the controller is detached, and the tree last.
    closed_ = true;
    main_.CloseComparison();
    FreeSheet();
    main_.Detach();
    delete tree_;
    tree_ = nullptr;
}

// ---- MainFrame ----

void cuiMainWindow::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
    // The application name follows the caption as well as the window title.
    QApplication::setApplicationName(QString::fromStdString(caption));
}

void cuiMainWindow::SetWaitCursor(bool on) {
    // Qt stacks override cursors, so each call with true has to be matched by one with false.
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void cuiMainWindow::FocusMain() {
    // Focus is taken from a child first so that setFocus leaves it on the window itself.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    setFocus();
}

WindowBounds cuiMainWindow::NormalBounds() const {
    // While maximised or minimised the normal geometry is returned, so the saved place is the
    // unmaximised one.
    QRect r = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    QPoint origin = (isMaximized() || isMinimized()) ? r.topLeft() : pos();
    // What is written back is always a place on a screen.
    WindowBounds b{origin.x(), origin.y(), r.width(), r.height()};
    return FitToWorkArea(b, WorkAreaAt(b.left, b.top));
}

int cuiMainWindow::SplitterWidth() const {
    // Before Start() there is no left pane, so the saved splitter width is fitted instead.
    return FitSplitter(left_ ? left_->width() : main_.Environ().SplitterV, width());
}

cuiSheet* cuiMainWindow::CreateSheet(const std::string& name) {
    // There is one sheet view at a time; the old one is deleted before the new one is made.
    FreeSheet();
    // The font percentage is set before the view is made, so the new view uses it.
    cuiSheetView::SetScreenFontPercentage(main_.Environ().FontSizePercent);
    view_ = new cuiSheetView(right_, nullptr, 0, 0, texts_, name, &cuiImageList::Tree());
    rightLayout_->addWidget(view_);
    // sheetShown_ stays false until ShowSheet.
    sheetShown_ = false;
    return &view_->Sheet();
}

void cuiMainWindow::ShowSheet() {
    if (!view_) return;
    // Laid out first, so the remembered scroll position is restored in the grid's real size.
    view_->show();
    rightLayout_->activate();
    view_->Show();
    sheetShown_ = true;
}

void cuiMainWindow::FreeSheet() {
    if (!view_) return;
    delete view_;
    view_ = nullptr;
    sheetShown_ = false;
}

bool cuiMainWindow::TreeHasFocus() const { return tree_ && tree_->hasFocus(); }

void cuiMainWindow::FocusGrid() {
    if (view_) view_->Grid().setFocus();
}

void cuiMainWindow::FocusTree() {
    if (tree_) tree_->setFocus();
}

void cuiMainWindow::BuildTree() {
    // A rebuild replaces the whole tree; deleting also ends the old tree's connections.
    delete tree_;
    tree_ = new cuiTree(left_, texts_, "GI_Tree_Main", &cuiImageList::Tree());
    tree_->Build();
    leftLayout_->addWidget(tree_);
    // At start the pane is as wide as the tree's captions need, as far as the window allows.
    if (!treeWidened_) {
        treeWidened_ = true;
        const int need =
            std::max(FitSplitter(main_.Environ().SplitterV, width()), tree_->WholeCaptionsWidth());
        const int left = FitSplitter(need, width());
        splitter_->setSizes({left, std::max(1, width() - left)});
    }
    // The connections are made anew for each new tree.
    connect(tree_, &cuiTree::selectionSettled, this, [this] { main_.OpenSelectedSheet(); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this] { main_.RunWarningCheck(); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this] { main_.RunWarningCheck(); });
}

void cuiMainWindow::RemoveTreeNodes(int flag) {
    if (tree_) tree_->RemoveFlagged(flag);
}

void cuiMainWindow::SelectFirstTreeNode() {
    if (tree_ && tree_->topLevelItemCount() > 0) tree_->setCurrentItem(tree_->topLevelItem(0));
}

bool cuiMainWindow::TreeNodeCell(int n, const cmcCellObj*& cell) const {
    cell = nullptr;
    if (!tree_ || n < 0) return false;
    int i = 0;
    // n counts items in the iterator's order, each parent before its children, collapsed ones
    // included; past the last item the result is false with a null cell.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it, ++i) {
        if (i == n) {
            cell = tree_->CellOf(*it);
            return true;
        }
    }
    return false;
}

bool cuiMainWindow::SelectTreeNodeOf(const std::string& sheet) {
    if (!tree_) return false;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const cmcCellObj* cell = tree_->CellOf(*it);
        // Only nodes that call a sheet of that name match; the first one found wins.
        if (cell && cell->id == CallSheet && cell->parameter && *cell->parameter == sheet) {
            // The controller opens the sheet itself: no delayed open from the tree.
            QSignalBlocker block(tree_);
            tree_->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

const cmcCellObj* cuiMainWindow::SelectedTreeCell() const { return tree_ ? tree_->SelectedCell() : nullptr; }

void cuiMainWindow::MarkTree(const std::vector<std::string>& sheets) {
    // Sheet names named twice are kept once.
    if (tree_) tree_->MarkWarnings(std::set<std::string>(sheets.begin(), sheets.end()));
}

void cuiMainWindow::SelectTreeSheet(const std::string& sheet) {
    if (!tree_) return;
    // Unlike SelectTreeNodeOf, any cell with that parameter matches whatever its id, and the
    // tree's signals are not blocked.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const cmcCellObj* cell = tree_->CellOf(*it);
        if (cell && cell->parameter && *cell->parameter == sheet) {
            tree_->setCurrentItem(*it);
            return;
        }
    }
}

void cuiMainWindow::ShowToolBar(bool shown) {
    if (toolBar_) toolBar_->SetShown(shown);
}

void cuiMainWindow::RefreshToolBar() {
    if (toolBar_) toolBar_->RefreshStates();
}

std::optional<std::string> cuiMainWindow::AskOpenPath(const FileDialogRequest& request) {
    // When the openDialog, saveDialog or openUrl hooks are set they replace the Qt dialogs and the
    // desktop call.
    if (openDialog) return openDialog(request);
    QFileDialog dialog(this, QString(), QString::fromStdString(request.folder),
                       QString::fromStdString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // Cancelling, or accepting with nothing chosen, gives no path; only the first chosen file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> cuiMainWindow::AskSavePath(const FileDialogRequest& request) {
    if (saveDialog) return saveDialog(request);
    QFileDialog dialog(this, QString(), QString::fromStdString(request.folder),
                       QString::fromStdString(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The controller asks before replacing and refuses read-only files itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void cuiMainWindow::ShowInputNote(const std::string& text) {
    constexpr int kNoteShownMs = 20000;
    // The note clears itself after 20 seconds.
    statusBar()->showMessage(QString::fromStdString(text), kNoteShownMs);
}

void cuiMainWindow::ShowMakerPanel(const std::string& text) {
    makerPanel_ = true;
    const QString caption = QString::fromStdString(text);
    status1_->setText(caption);
    status1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    status1_->setAutoFillBackground(true);
    QPalette p = status1_->palette();
    p.setColor(QPalette::Window, QColor(128, 0, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    status1_->setPalette(p);
    // The panel is 1.2 times the caption's width: a 50-pixel caption gives 60 pixels.
    status1_->setFixedWidth(qRound(1.2 * statusBar()->fontMetrics().horizontalAdvance(caption)));
    LayOutStatusPanels();
}

void cuiMainWindow::OpenHelp(const std::string& path) {
    if (openUrl) {
        openUrl(path);
        return;
    }
    // The viewer is made once and reused; when loading fails it stays hidden and a warning names
    // the path.
    if (!help_) help_ = new cuiHelpViewer(this);
    if (!help_->Load(path)) {
        QMessageBox::warning(this, QString::fromStdString(texts_.GetText("GI_Sys_AppTitle", 0)),
                             QString::fromStdString(NoteText("GI_AppNote_NoHelp", {path})));
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void cuiMainWindow::ShowAbout() {
    QMessageBox box(this);
    box.setWindowTitle(QString::fromStdString(texts_.GetText("GI_App_About_Caption", 0)));
    box.setText(QString::fromStdString(texts_.GetText("GI_Sys_AppTitleRev", 0)));
    box.setIconPixmap(windowIcon().pixmap(48, 48));
    QPushButton* ok = box.addButton(QString::fromStdString(texts_.GetText("GI_App_About_Button", 0)),
                                    QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // The box sees every typed character first: the maker-mode access code is typed here.
    aboutBox_ = &box;
    box.installEventFilter(this);
    box.exec();
    aboutBox_ = nullptr;
}

void cuiMainWindow::ShowCloneInfo() {
    cuiInformation dialog(this, texts_.GetText("GI_Sys_AppTitle", 0), texts_, "GI_Sheet_CloneInfo",
                          &cuiImageList::Tree(), handler_);
    dialog.exec();
}

void cuiMainWindow::ShowComparison(const std::string& title, const ImageComparison& comparison) {
    if (!compareList_) {
        compareList_ = new cuiCompareList(this, texts_);
        // A chosen difference and the list's own closing are passed to the controller.
        compareList_->onChoose = [this](int n) { main_.GoToDifference(n); };
        compareList_->onClose = [this] { main_.CloseComparison(); };
        // Beside the main window's right edge, inside the screen where it fits.
        const QRect m = frameGeometry();
        // The list's right and bottom edges line up with the main window's, and neither coordinate
        // goes below 0: a frame ending at x 1000 and a 300-wide list give x 700.
        compareList_->move(std::max(0, m.right() - compareList_->width()),
                           std::max(0, m.bottom() - compareList_->height()));
    }
    compareList_->Show(title, comparison);
}

void cuiMainWindow::CloseComparison() {
    if (!compareList_) return;
    cuiCompareList* list = compareList_;
    // The pointer and onClose are cleared before close(), so closing the list does not call
    // main_.CloseComparison again; deleteLater lets the list finish any handler it is in.
    compareList_ = nullptr;
    list->onClose = nullptr;
    list->close();
    list->deleteLater();
}

void cuiMainWindow::OpenFolder(const std::string& path) {
    if (openUrl) {
        openUrl(path);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::optional<std::string> cuiMainWindow::ChooseBackup(const std::vector<BackupEntry>& backups) {
    cuiBackupChooser chooser(this, texts_, backups);
    // An empty choice is treated like cancelling.
    if (chooser.exec() != QDialog::Accepted || chooser.Chosen().empty()) return std::nullopt;
    return chooser.Chosen();
}

// ---- CloneProgressView ----

void cuiMainWindow::EnableMain(bool enabled) {
    setEnabled(enabled);
    // Disabling blocks input to the window and its children; enabling also brings it back to the
    // front with focus.
    if (enabled) {
        activateWindow();
        setFocus();
    }
}

void cuiMainWindow::OpenProgress() {
    // Any earlier progress window is replaced.
    delete progress_;
    progress_ = new cuiCloneProgress(this);
    // The new window starts with the text for no estimate yet.
    ShowTimeLeft(std::nullopt);
    progress_->Open();
}

void cuiMainWindow::ShowProgress(int cells) {
    if (progress_) progress_->Strip().SetFilled(cells);
}

void cuiMainWindow::ShowTimeLeft(std::optional<int> seconds) {
    if (!progress_) return;
    // Line 0 carries the time as "%s", line 1 stands while there is no estimate yet.
    if (!texts_.Exists("GI_Clone_TimeLeft")) return;
    const std::string text =
        seconds ? FormatText(texts_.GetText("GI_Clone_TimeLeft", 0), MinutesSeconds(*seconds))
                : texts_.GetText("GI_Clone_TimeLeft", 1);
    progress_->SetTimeLeft(QString::fromStdString(text));
}

void cuiMainWindow::CloseProgress() {
    // Deleting a null pointer does nothing, so this is harmless when no progress window is open.
    delete progress_;
    progress_ = nullptr;
}

}  // namespace klr
