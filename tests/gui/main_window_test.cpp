// The cloning program through its real main window, offscreen: files and the modified mark,
// the save questions, the sheet's view memory, recent-file captions, window placement, and the
// character editor and text-entry dialogs driven by Qt events.
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidgetItem>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <tuple>

#include "gui/app_session.h"
#include "gui/char_editor.h"
#include "gui/help_viewer.h"
#include "gui/menu.h"
#include "gui/print_host.h"
#include "gui/sheet_view.h"
#include "gui/text_entry.h"
#include "gui/tool_bar.h"
#include "gui/tree.h"
#include "model/active_cell.h"
#include "platform/settings_file.h"
#include "print/paged_device.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "sheets/text_wrap.h"
#include "shell/cell_input.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "shell/printing.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Every caption checked below is the file name or "Untitled", then " - ", then this title.
const std::string kTitle = "KL-R52M Cloning Software";

// The condition is polled every 10 ms while QTest::qWait runs the event loop, so queued work gets
// done between checks. One more check after the time is up means a condition met during the last
// wait still counts. The default of 3000 ms gives up to 300 polls.
bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    return done();
}

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() {
        test::App();
        // Each fixture gets its own runtime folder through XDG_RUNTIME_DIR, set before any session
        // is made.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    }
    ~MainWindowTest() override {
        if (session_) {
            // Any question raised by closing, such as whether to save, is answered No, so teardown
            // never waits on it.
            ui_.Answer(MsgAnswer::No);
            session_->Window().close();
        }
        // The session goes first; runtime_ and files_ are declared earlier and would in any case
        // be destroyed after it.
        session_.reset();
    }
    void Start() {
        AppSession::Options options;
        options.settingsPath = settings_;
        // With ownMessageBoxes off, the tests read the raised boxes back from ui_.
        options.ownMessageBoxes = false;
        session_ = std::make_unique<AppSession>(QSize(1280, 900), options);
        // If this session is not the first instance, the test stops here.
        ASSERT_TRUE(session_->FirstInstance());
        session_->Start();
        // Each save request is recorded in saveSpecs_ and answered from the front of saveAnswers_;
        // when that queue is empty the answer is an empty optional, so no file is chosen.
        Window().saveDialog = [this](const FileDialogRequest& request) {
            saveSpecs_.push_back(request);
            std::optional<std::string> answer;
            if (!saveAnswers_.empty()) {
                answer = saveAnswers_.front();
                saveAnswers_.erase(saveAnswers_.begin());
            }
            return answer;
        };
        // Opening uses the same queue scheme, but its requests are not recorded.
        Window().openDialog = [this](const FileDialogRequest&) {
            std::optional<std::string> answer;
            if (!openAnswers_.empty()) {
                answer = openAnswers_.front();
                openAnswers_.erase(openAnswers_.begin());
            }
            return answer;
        };
        // Boxes raised while starting are dropped, so each test counts only the boxes it causes.
        ui_.Clear();
    }
    cuiMainWindow& Window() { return session_->Window(); }
    indMain& Main() { return session_->Main(); }

    // The loop keeps the last tree item whose cell names the sheet. Selecting it switches pages,
    // but the switch may land after the call returns, hence the wait on both Main's sheet and its
    // name.
    void OpenPage(const std::string& sheet) {
        cuiTree* tree = Window().Tree();
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem* found = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const cmcCellObj* cell = tree->CellOf(*it);
            if (cell && cell->parameter && *cell->parameter == sheet) found = *it;
        }
        ASSERT_NE(found, nullptr) << sheet;
        tree->setCurrentItem(found);
        ASSERT_TRUE(WaitFor([&] { return Main().Sheet() && Main().SheetName() == sheet; })) << sheet;
    }
    // Grid position of the cell with this id and index on the open sheet.
    std::pair<int, int> FindCell(int id, int index = 0) {
        // Rows are scanned top to bottom and columns left to right, and the first match wins. With
        // no match, a non-fatal failure is added and (0,0) is returned, so the caller goes on with
        // the top-left cell.
        cuiSheet& s = *Main().Sheet();
        for (int row = 0; row < s.RowCount(); ++row)
            for (int col = 0; col < s.ColCount(); ++col)
                if (s.Cell(col, row).id == id && s.Cell(col, row).index == index) return {col, row};
        ADD_FAILURE() << "no cell " << id;
        return {0, 0};
    }
    // The opening text as stored in the image (12 codes from 4405, ended by 0).
    std::string OpeningText() {
        std::string text;
        // Bytes are taken one by one as characters; a stored "HELLO" stops at the 0 after the O
        // and yields five characters.
        for (int a = 4405; a < 4405 + 12 && Main().MainImage.GetByte(a) != 0; ++a)
            text += static_cast<char>(Main().MainImage.GetByte(a));
        return text;
    }
    void Type(int id, const std::string& text, int index = 0) {
        auto [col, row] = FindCell(id, index);
        // The text is handed in through the input pointer, so the cell takes it as typed input and
        // no dialog is needed.
        Main().Sheet()->InputLoop(col, row, 0, 0, &text);
    }
    // Runs a command cell the way a menu click does.
    void Menu(const std::string& spec) {
        cmcCellObj cell;
        // A spec such as "{(%CL_Menu_File_Save)}" is parsed into a bare cell, and the click is
        // sent through the session's handler with the window as owner.
        ParseCellSpec(cell, spec, nullptr);
        SendMenuClick(session_->Handler(), cell, Window().Window());
    }
    std::string Caption() { return Window().windowTitle().toStdString(); }
    // The menu bar's own action for a command cell.
    QAction* MenuAction(int id) {
        // Returns the first action whose cell has this id, whatever its index, or nullptr when no
        // action has it.
        cuiMenu* menu = Window().Menu();
        for (int i = 0; i < menu->Count(); ++i) {
            cmcCellObj* cell = menu->FindItem(menu->Action(i));
            if (cell && cell->id == id) return menu->Action(i);
        }
        return nullptr;
    }

    test::TempDir runtime_;
    test::TempDir files_;
    std::string settings_ = files_.File("settings.ini");
    test::ScriptedUi ui_;
    std::unique_ptr<AppSession> session_;
    // Answers are consumed front first, one for each dialog shown; nullopt entries stand for a
    // dialog that picks nothing.
    std::vector<std::optional<std::string>> saveAnswers_;
    std::vector<std::optional<std::string>> openAnswers_;
    // Every save dialog request, in order, so a test can check the name and extension it proposed.
    std::vector<FileDialogRequest> saveSpecs_;
};

TEST_F(MainWindowTest, NewOpenAndSaveRoundTripKeepTitleAndModifiedMark) {
    Start();
    EXPECT_EQ(Caption(), "Untitled - " + kTitle);
    OpenPage("GI_Sheet_Common");
    Type(CL_Comm_OpeningText, "HELLO");
    EXPECT_EQ(OpeningText(), "HELLO");
    // Typing marks the image modified, yet the caption stays unchanged; it carries no modified
    // mark.
    EXPECT_TRUE(Main().Modified());
    EXPECT_EQ(Caption(), "Untitled - " + kTitle);

    const std::string path = files_.File("radio one.hcf");
    saveAnswers_.push_back(path);
    // Saving an untitled image asks for a name: the dialog is offered "Untitled" with the
    // extension hcf and is answered with path.
    Menu("{(%CL_Menu_File_Save)}");
    ASSERT_EQ(saveSpecs_.size(), 1u);
    EXPECT_EQ(saveSpecs_[0].fileName, "Untitled");
    EXPECT_EQ(saveSpecs_[0].defaultExtension, "hcf");
    EXPECT_FALSE(Main().Modified());
    EXPECT_EQ(Caption(), "radio one.hcf - " + kTitle);

    Menu("{(%CL_Menu_File_New)}");
    // New right after a save raises no box, because nothing is left unsaved.
    EXPECT_TRUE(ui_.Boxes().empty());
    EXPECT_EQ(Caption(), "Untitled - " + kTitle);
    // The page is rebuilt after New, so the check waits for a sheet before reading the image
    // again.
    ASSERT_TRUE(WaitFor([&] { return Main().Sheet() != nullptr; }));
    EXPECT_NE(OpeningText(), "HELLO");

    openAnswers_.push_back(path);
    Menu("{(%CL_Menu_File_Open)}");
    // Opening the saved path brings the text back, clears the modified mark and puts the file name
    // in the caption.
    ASSERT_TRUE(WaitFor([&] { return Main().Sheet() != nullptr; }));
    EXPECT_EQ(OpeningText(), "HELLO");
    EXPECT_FALSE(Main().Modified());
    EXPECT_EQ(Caption(), "radio one.hcf - " + kTitle);
    EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(MainWindowTest, EditingAValueAndSettingItBackStaysModified) {
    Start();
    OpenPage("GI_Sheet_Common");
    const std::string before = OpeningText();
    Type(CL_Comm_OpeningText, "CHANGED");
    // Setting the old text back does not clear the mark; modified is not a comparison with the
    // saved image.
    Type(CL_Comm_OpeningText, before);
    EXPECT_EQ(OpeningText(), before);
    EXPECT_TRUE(Main().Modified());
    // Closing asks to save.
    ui_.Answer(MsgAnswer::Cancel);
    // With Cancel answered to the save question, close returns false and the window stays up.
    EXPECT_FALSE(Window().close());
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    // The question names the image, which here is still Untitled.
    EXPECT_NE(ui_.Boxes()[0].text.find("Untitled"), std::string::npos);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(MainWindowTest, RefusedAndLimitedEntriesSayWhyOnTheStatusLine) {
    Start();
    OpenPage("GI_Sheet_Common");
    // Letters are refused, and the status line gives the allowed range.
    Type(CL_Comm_BeepFreq_Low, "abc");
    const std::string refused = Window().statusBar()->currentMessage().toStdString();
    EXPECT_NE(refused.find("400 to 3000"), std::string::npos) << refused;
    // A number above the range is stored as the upper limit, and the status line says which value
    // was stored.
    Type(CL_Comm_BeepFreq_Low, "5000");
    const std::string limited = Window().statusBar()->currentMessage().toStdString();
    EXPECT_NE(limited.find("3000 was stored"), std::string::npos) << limited;
}

TEST_F(MainWindowTest, TabFromThePageNeverLandsOnAToolbarButton) {
    Start();
    OpenPage("GI_Sheet_Common");
    Window().activateWindow();
    // Focus starts in the grid; each of four Tabs must land on some widget that is not a tool
    // button.
    Window().FocusGrid();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(qobject_cast<QToolButton*>(focus), nullptr) << k;
    }
}

TEST_F(MainWindowTest, HelpContentsOpensInTheProgramsOwnViewer) {
    Start();
    Menu("{(%CL_Help_Contents)}");
    ASSERT_NE(Window().HelpViewer(), nullptr);
    EXPECT_TRUE(Window().HelpViewer()->isVisible());
    // The viewer's text must contain a known heading, so an empty browser cannot pass.
    EXPECT_TRUE(Window().HelpViewer()->Browser()->toPlainText().contains("Editing"));
    Window().HelpViewer()->close();
}

TEST_F(MainWindowTest, OpeningTheCurrentFileWithChangesAsksWriteAnother) {
    Start();
    const std::string path = files_.File("current.hcf");
    saveAnswers_.push_back(path);
    // Save As makes this path the current file before the text is changed again.
    Menu("{(%CL_Menu_File_SaveAs)}");
    OpenPage("GI_Sheet_Common");
    Type(CL_Comm_OpeningText, "UNSAVED");
    // The answer is queued before the question it answers is raised.
    ui_.Answer(MsgAnswer::Cancel);
    openAnswers_.push_back(path);
    Menu("{(%CL_Menu_File_Open)}");
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    // Opening the file that is already current while it has changes asks the write-another
    // question, with Yes, No and Cancel.
    EXPECT_EQ(ui_.Boxes()[0].text, session_->Texts().GetWholeText("GI_Mess_Confirm_WriteAnother"));
    EXPECT_EQ(ui_.Boxes()[0].buttons, MsgButtons::YesNoCancel);
    // Cancel keeps everything as it was.
    EXPECT_TRUE(Main().Modified());
    EXPECT_EQ(OpeningText(), "UNSAVED");
}

TEST_F(MainWindowTest, AfterNewTheSameSheetReopensAtTheSameCell) {
    Start();
    OpenPage("GI_Sheet_Conv");
    // Index 20 of the channel column is far enough down that showing it may scroll the grid.
    auto [col, row] = FindCell(CL_PersConv_ToneRx, 20);
    Main().Sheet()->Grid().SetCurrent(col, row);
    // The top row is read after SetCurrent, which may have scrolled to the cell.
    const int top = Main().Sheet()->Grid().TopRow();
    Window().FocusGrid();
    Menu("{(%CL_Menu_File_New)}");
    ASSERT_TRUE(WaitFor([&] { return Main().Sheet() != nullptr; }));
    // After New the same page is back with the same current cell and the same top row.
    EXPECT_EQ(Main().SheetName(), "GI_Sheet_Conv");
    EXPECT_EQ(Main().Sheet()->Grid().CurrentCol(), col);
    EXPECT_EQ(Main().Sheet()->Grid().CurrentRow(), row);
    EXPECT_EQ(Main().Sheet()->Grid().TopRow(), top);
}

TEST_F(MainWindowTest, RecentFilesAreCaptionedInTheFileMenu) {
    Start();
    saveAnswers_.push_back(files_.File("first.hcf"));
    Menu("{(%CL_Menu_File_SaveAs)}");
    // AddBack places this path after the file just saved, so it takes the second slot.
    session_->Environ().Recent.AddBack("/somewhere/else/second.hcf");
    cuiMenu* menu = Window().Menu();
    menu->RefreshStates();
    std::vector<std::string> recent;
    std::vector<bool> visible;
    for (int i = 0; i < menu->Count(); ++i) {
        cmcCellObj* cell = menu->FindItem(menu->Action(i));
        if (cell && cell->id == CL_Menu_File_Recent) {
            recent.push_back(menu->Action(i)->text().toStdString());
            visible.push_back(menu->Action(i)->isVisible());
        }
    }
    // Ten recent-file actions exist however many files the list holds; unused slots stay hidden,
    // as the third one shows.
    ASSERT_EQ(recent.size(), 10u);
    // Captions are numbered with an accelerator; the saved file shows by name only, the other by
    // its full path.
    EXPECT_EQ(recent[0], "&1 first.hcf");
    EXPECT_EQ(recent[1], "&2 /somewhere/else/second.hcf");
    EXPECT_TRUE(visible[0]);
    EXPECT_TRUE(visible[1]);
    EXPECT_FALSE(visible[2]);
}

TEST_F(MainWindowTest, ARecentFileThatIsGoneIsNamedWithItsCauseAndTheImageStays) {
    Start();
    const std::string gone = files_.File("gone away.hcf");
    // AddFront makes the missing file entry 0, which is the action looked up below.
    session_->Environ().Recent.AddFront(gone);
    // A byte copy of the whole image, to show afterwards that a failed open leaves it as it was.
    const std::vector<std::uint8_t> before(Main().MainImage.Data(), Main().MainImage.Data() + kImageSize);
    cuiMenu* menu = Window().Menu();
    menu->RefreshStates();
    QAction* first = nullptr;
    for (int i = 0; i < menu->Count() && !first; ++i) {
        cmcCellObj* cell = menu->FindItem(menu->Action(i));
        if (cell && cell->id == CL_Menu_File_Recent && cell->index == 0) first = menu->Action(i);
    }
    ASSERT_NE(first, nullptr);
    // Boxes from start-up and the refresh are dropped, so the box from the failed open is counted
    // alone.
    ui_.Clear();
    first->trigger();
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_NE(ui_.Boxes()[0].text.find(gone), std::string::npos) << ui_.Boxes()[0].text;
    // The box gives both the path and the system's error text for the missing file.
    EXPECT_NE(ui_.Boxes()[0].text.find("No such file or directory"), std::string::npos)
        << ui_.Boxes()[0].text;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Main().MainImage.Data()));
}

TEST_F(MainWindowTest, RememberedGeometryComesUpWholeOnTheScreenAndIsWrittenBackSo) {
    // Each case writes a settings file whose remembered window is far off screen, absurdly large,
    // or of zero size.
    struct Case {
        const char* name;
        int left, top, width, height, splitter;
    } cases[] = {
        {"far off screen", 9000, 7000, 700, 500, 260},
        {"damaged file", -50000, 50, 999999, 999999, 999999},
        {"zero size", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The file is saved and goes out of scope at the end of this block, before Start reads
            // it.
            SettingsFile f(settings_);
            // Keys are section names under kSettingsKeyPath, joined to it by a backslash.
            const std::string key = std::string(kSettingsKeyPath) + "\\";
            f.SetInt(key + "Global", "BBT", kSettingsMarker);
            f.SetInt(key + "Global", "ComPort", 2);
            f.SetInt(key + "Global", "ComSpeedHigh", 1);
            f.SetInt(key + "View Option", "FontSize Percentage", 100);
            f.SetInt(key + "View Option", "Toolbar Visible", 1);
            f.SetInt(key + "Window Position", "Left", c.left);
            f.SetInt(key + "Window Position", "Top", c.top);
            f.SetInt(key + "Window Position", "Width", c.width);
            f.SetInt(key + "Window Position", "Height", c.height);
            f.SetInt(key + "Window Position", "SplitterV", c.splitter);
            f.SetInt(key + "Setup", "ModelType", 1);
            ASSERT_TRUE(f.Save());
        }
        Start();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame's corner and the title bar's span are on the screen; the size fits in it.
        const QRect frame = Window().frameGeometry();
        // Both the frame's top-left corner and a point 16 px in from its top-right corner must lie
        // on the work area.
        EXPECT_TRUE(work.contains(frame.topLeft())) << frame.x() << "," << frame.y();
        EXPECT_TRUE(work.contains(QPoint(frame.right() - 16, frame.top()))) << frame.right();
        EXPECT_LE(Window().width(), work.width());
        EXPECT_LE(Window().height(), work.height());
        // The window is at least 400 px wide, or as wide as the work area when that is less.
        EXPECT_GE(Window().width(), std::min(400, work.width()));
        // The tree pane's part of the splitter is at least 8 px and narrower than the window.
        const int tree = Window().Splitter()->sizes().front();
        EXPECT_GE(tree, 8);
        EXPECT_LT(tree, Window().width());
        // Close is answered No, so it goes through without saving.
        ui_.Answer(MsgAnswer::No);
        EXPECT_TRUE(Window().close());
        const indEnviron& env = session_->Environ();
        // The geometry written back on close also lies on the work area, and the splitter position
        // is below the window width.
        EXPECT_TRUE(work.contains(QRect(env.WindowLeft, env.WindowTop, env.WindowWidth, env.WindowHeight)));
        EXPECT_LT(env.SplitterV, env.WindowWidth);
        // The session is torn down, so the next case starts from the settings file that case
        // writes.
        session_.reset();
    }
}

TEST_F(MainWindowTest, CtrlPActsOnThePageShownNotOnTheMenuLastOpened) {
    Start();
    Window().show();
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    int setups = 0;
    // The setup hook counts its calls and returns false, so nothing is printed and the counter
    // shows how often Ctrl+P reached printing.
    session_->PrintService().setupDialog = [&](QPrinter&, QWidget*) {
        ++setups;
        return false;  // cancelled: nothing is printed
    };
    // The File menu was never opened: the shortcut still sees the printable page.
    OpenPage("GI_Sheet_Identity_Mpt");
    QTest::keyClick(&Window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(setups, 1);
    // A page that is not printed: the shortcut does nothing, as the disabled menu item would.
    OpenPage("GI_Sheet_Folder_Identity");
    QTest::keyClick(&Window(), Qt::Key_P, Qt::ControlModifier);
    // On a page that is not printed the count stays at one; going back to the printable page
    // raises it to two.
    EXPECT_EQ(setups, 1);
    OpenPage("GI_Sheet_Identity_Mpt");
    QTest::keyClick(&Window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(setups, 2);
}

TEST_F(MainWindowTest, StatusBarHasTwoPanelsAndTheMinimumSizeHolds) {
    Start();
    EXPECT_EQ(Window().minimumSize(), QSize(400, 200));
    Window().resize(900, 600);
    QTest::qWait(20);
    // The last panel is square: it is as wide as the status bar is high.
    EXPECT_EQ(Window().StatusPanel(1)->width(), Window().statusBar()->height());
    EXPECT_GE(Window().StatusPanel(0)->width(), 100);

    // Maker mode turns the last panel into the dark red one with its text.
    Main().EnterMakerMode();
    QLabel* maker = Window().StatusPanel(1);
    const QString text = QString::fromStdString(session_->Texts().GetText("GI_StatusPanel_Maker", 0));
    EXPECT_EQ(maker->text(), text);
    // The width is 1.2 times the text's advance, rounded; a text 100 px wide gives a panel 120 px
    // wide.
    EXPECT_EQ(maker->width(), qRound(1.2 * Window().statusBar()->fontMetrics().horizontalAdvance(text)));
    EXPECT_EQ(maker->palette().color(QPalette::Window), QColor(128, 0, 0));
    EXPECT_EQ(maker->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(MainWindowTest, ModelMenuShowsTheChoiceThatCannotBeMadeDisabledWithItsReason) {
    Start();
    // The menu is found by its visible text, accelerator mark included.
    QMenu* menu = nullptr;
    for (QAction* top : Window().menuBar()->actions())
        if (top->text() == "&Model") menu = top->menu();
    ASSERT_NE(menu, nullptr);
    // Making it the bar's active action opens the menu, so the item geometry used for hovering
    // below is valid.
    Window().menuBar()->setActiveAction(menu->menuAction());
    ASSERT_TRUE(menu->isVisible());
    const QList<QAction*> items = menu->actions();
    // There are two items: the current model, checked and enabled, and the other, unchecked and
    // disabled.
    ASSERT_EQ(items.size(), 2);
    QAction* mpt = items[0];
    QAction* cps = items[1];
    EXPECT_TRUE(mpt->isEnabled());
    EXPECT_TRUE(mpt->isChecked());
    EXPECT_FALSE(cps->isEnabled());
    EXPECT_FALSE(cps->isChecked());
    const QString reason =
        QString::fromStdString(session_->Texts().GetText("GI_AppNote_Model_CpsNotOffered", 0));
    EXPECT_FALSE(reason.isEmpty());
    // Hovering gives the reason on the disabled item and no tip on the other.
    auto hover = [&](QAction* item) {
        // A ToolTip help event at the item's centre, delivered at once with sendEvent, stands for
        // a hover.
        const QPoint at = menu->actionGeometry(item).center();
        QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
        QApplication::sendEvent(menu, &help);
    };
    hover(mpt);
    EXPECT_FALSE(QToolTip::isVisible());
    hover(cps);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), reason);
    QTest::keyClick(menu, Qt::Key_Escape);
    // Escape closes the menu without a pick, so the model stays as it was.
    EXPECT_EQ(Main().ModelType, kModelMpt);
}

TEST_F(MainWindowTest, AboutBoxShowsTheProgramIcon) {
    Start();
    EXPECT_FALSE(Window().windowIcon().isNull());
    bool seen = false;
    QPixmap icon;
    // The box is modal, so the Menu call below does not return until the box closes. look runs
    // from timers, checks again every 10 ms until the box is up, keeps its icon, and closes it
    // with Escape.
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, look);
            return;
        }
        seen = true;
        icon = box->iconPixmap();
        QTest::keyClick(box, Qt::Key_Escape);
    };
    QTimer::singleShot(0, look);
    Menu("{(%CL_Help_About)}");
    ASSERT_TRUE(seen);
    EXPECT_FALSE(icon.isNull());
    // The box shows the program icon at 48 by 48.
    EXPECT_EQ(icon.size(), QSize(48, 48));
}

// Records the answers the dialogs send back.
// The Print menu of the window: File > Print current, through the menu's own action, prints the
// open sheet on the printer the setup dialog chose (a PDF file here), one page; Cancel in the
// setup dialog prints nothing and gives the window back.
TEST_F(MainWindowTest, PrintMenuPrintsTheOpenSheetThroughTheSetupDialog) {
    Start();
    OpenPage("GI_Sheet_Conv");
    const std::string pdf = files_.File("current.pdf");
    int setups = 0;
    bool accept = true;
    // The setup hook sends output to a PDF file and returns accept, which plays the part of OK or
    // Cancel in the dialog.
    session_->PrintService().setupDialog = [&](QPrinter& printer, QWidget*) {
        ++setups;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return accept;
    };
    QAction* print = MenuAction(CL_Menu_File_Print_Current);
    ASSERT_NE(print, nullptr);
    // States are refreshed first, because that is where the action's enabled state is set.
    Window().Menu()->RefreshStates();
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    // Printing goes on after trigger returns; the wait needs both the window enabled again and the
    // PDF on disk, for up to 20 s.
    ASSERT_TRUE(WaitFor([&] { return Window().isEnabled() && std::filesystem::exists(pdf); }, 20000));
    EXPECT_EQ(setups, 1);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    // Counts page objects: "/Type /Page" not followed by s, so the "/Pages" tree node is left out;
    // the open sheet must print as exactly one page.
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()),
              1);

    std::filesystem::remove(pdf);
    // In the second round the old file is removed and the setup dialog is refused.
    accept = false;
    print->trigger();
    ASSERT_TRUE(WaitFor([&] { return setups == 2 && Window().isEnabled(); }));
    // A short extra wait gives any late output time to appear before the file's absence is
    // checked.
    QTest::qWait(100);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// File > Export Page as CSV... writes the open table page; Import CSV into Page... applies an
// edited copy as one step that Edit > Undo takes back; a file with a fault changes nothing and
// the box says where; a page that is no table offers neither, with the reason.
TEST_F(MainWindowTest, PageCsvGoesOutAndComesBackThroughTheFileMenu) {
    Start();
    OpenPage("GI_Sheet_Conv");
    QAction* exportItem = MenuAction(CL_Menu_File_ExportCsv);
    QAction* importItem = MenuAction(CL_Menu_File_ImportCsv);
    ASSERT_TRUE(exportItem && importItem);
    Window().Menu()->RefreshStates();
    // On a table page both items are enabled once the states are refreshed.
    ASSERT_TRUE(exportItem->isEnabled() && importItem->isEnabled());

    const std::string exported = files_.File("channels.csv");
    // Export asks for a file with the extension csv; the file starts with the quoted header row,
    // and one of its headers holds a comma inside quotes.
    saveAnswers_ = {exported};
    exportItem->trigger();
    ASSERT_EQ(saveSpecs_.size(), 1u);
    EXPECT_EQ(saveSpecs_[0].defaultExtension, "csv");
    EXPECT_EQ(test::ReadFile(exported).rfind("\"Ch\",\"Receive, MHz\",\"Transmit, MHz\"", 0), 0u);

    cmcEeprom before(kImageSize);
    // A snapshot of the image before the import, compared after Undo and after the faulty file.
    before.Assign(Main().MainImage);
    // Reads a cell's display text through the handler at index 0, the entry that the CSV line with
    // Ch 1 lands on.
    auto shown = [&](int id) { return CellDisplayText(session_->Handler(), CT_Conv, id, 0); };
    // The header's quoted "Receive, MHz" is one column, so the row's three fields map to Ch,
    // Receive and Power.
    openAnswers_ = {files_.Write("edited.csv", "Ch,\"Receive, MHz\",Power\n1,425.50000,Low\n")};
    importItem->trigger();
    EXPECT_EQ(shown(CL_PersConv_FreqRx), "425.50000");
    EXPECT_EQ(shown(CL_PersConv_RfPower), "Low");
    EXPECT_TRUE(Main().Modified());
    EXPECT_TRUE(ui_.Boxes().empty());
    MenuAction(CL_Menu_Edit_Undo)->trigger();
    // One Undo puts every byte back, which shows the import was a single step.
    EXPECT_TRUE(Main().MainImage.Equals(before)) << "the import is one undo step";

    // Power "Max" is not a value this column takes.
    openAnswers_ = {files_.Write("bad.csv", "Ch,\"Receive, MHz\",Power\n1,425.50000,Max\n")};
    importItem->trigger();
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_NE(ui_.Boxes()[0].text.find("line 2, column 'Power'"), std::string::npos) << ui_.Boxes()[0].text;
    EXPECT_TRUE(Main().MainImage.Equals(before)) << "nothing of a faulty file is applied";

    // The timers page is not a table: both items are disabled, and the import item carries a
    // tooltip with the reason.
    OpenPage("GI_Sheet_Timers");
    Window().Menu()->RefreshStates();
    EXPECT_FALSE(exportItem->isEnabled());
    EXPECT_FALSE(importItem->isEnabled());
    EXPECT_FALSE(importItem->toolTip().isEmpty());
}

// The about box sees every character typed into it: the maker's access code typed there enters
// maker mode (after its caution), a wrong one does not.
TEST_F(MainWindowTest, AboutBoxCapturesTheAccessCodeTypedIntoIt) {
    Start();
    QAction* about = MenuAction(CL_Help_About);
    ASSERT_NE(about, nullptr);
    // A wrong string first, then the access code, each typed into its own about box.
    for (const char* typed : {"kestrex", "kestrel"}) {
        SCOPED_TRACE(typed);
        // The guard makes sure a box is typed into only once, even though the timer keeps firing
        // while it is open.
        bool typedIntoBox = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || typedIntoBox) return;
            typedIntoBox = true;
            // Keys go to the focused widget inside the box, or to the box itself when no widget
            // has focus.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            QTest::keyClicks(focus, typed);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        poll.start(10);
        // The timer's callback types into the box and closes it from inside the box's own event
        // loop.
        about->trigger();  // returns when the box closes
        poll.stop();
        EXPECT_TRUE(typedIntoBox);
        // Maker mode follows the typed string: it stays off after the wrong one and comes on after
        // the code.
        EXPECT_EQ(Main().MakerMode, std::string(typed) == "kestrel");
    }
    // Only one box appears in all, the caution shown on entering maker mode; the wrong string
    // raises none.
    ASSERT_EQ(ui_.Boxes().size(), 1u);  // the maker caution, once
    EXPECT_EQ(ui_.Boxes()[0].text, session_->Texts().GetWholeText("GI_Mess_Maker_Caution"));
}

// The printer path into a PDF file, keeping where every text went and the cell clip it was
// drawn in (a joined span draws its text once per cell, each part clipped to its own cell).
class CellCheckingDevice : public PrinterDevice {
public:
    // Every call is passed on to a QtPagedDevice over the PDF writer, and texts, clips and fills
    // are noted as well.
    explicit CellCheckingDevice(QPagedPaintDevice& pdf) : inner_(pdf) {}
    // One drawn text: the page it is on, where it starts, its measured width and height, and the
    // clip in force at that moment, if any.
    struct Drawn {
        std::string text;
        int page, x, y, width, height;
        std::optional<Rect> clip;
    };
    std::vector<Drawn> drawn;

    int PageWidth() const override { return inner_.PageWidth(); }
    int PageHeight() const override { return inner_.PageHeight(); }
    int DpiY() const override { return inner_.DpiY(); }
    bool BeginDoc() override { return inner_.BeginDoc(); }
    // Pages are counted from 0, one more on each NewPage.
    void NewPage() override {
        ++page_;
        inner_.NewPage();
    }
    void EndDoc() override { inner_.EndDoc(); }
    const TextMetrics& Metrics() const override { return inner_.Metrics(); }
    // Dots of the radio's display texts drawn past their cell.
    int cutFills = 0;
    void FillRect(const Rect& rect, Colour colour) override {
        inner_.FillRect(rect, colour);
        // A fill counts as cut when it reaches past the current clip on any side; fills made
        // without a clip are not counted.
        if (clip_ && (rect.left < clip_->left || rect.right > clip_->right || rect.top < clip_->top ||
                      rect.bottom > clip_->bottom))
            ++cutFills;
    }
    void FillPolygon(const std::vector<Point>& points, Colour colour) override {
        inner_.FillPolygon(points, colour);
    }
    void DrawText(int x, int y, const cmcFont& font, Colour colour, std::string_view text) override {
        inner_.DrawText(x, y, font, colour, text);
        // Width and height are measured with the same metrics the device prints with.
        drawn.push_back({std::string(text), page_, x, y, Metrics().LineWidth(font, text),
                         Metrics().LineHeight(font), clip_});
    }
    void SetClip(const Rect& clip) override {
        // The clip is kept so later texts and fills are checked against it; ClearClip empties it
        // again.
        clip_ = clip;
        inner_.SetClip(clip);
    }
    void ClearClip() override {
        clip_.reset();
        inner_.ClearClip();
    }

private:
    QtPagedDevice inner_;
    std::optional<Rect> clip_;
    int page_ = 0;
};

class PdfCheckService : public PrintService {
public:
    // writer_ is declared before device_, so the writer exists when the device wraps it.
    explicit PdfCheckService(const std::string& path)
        : writer_(QString::fromStdString(path)), device_(writer_) {
        // A4 at 600 dpi.
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setResolution(600);
    }
    CellCheckingDevice& Device() { return device_; }
    bool HasPrinter() override { return true; }
    // Setup always hands back the checking device, without any dialog.
    PrinterDevice* Setup() override { return &device_; }
    // Enabling the main window and progress reports do nothing here.
    void EnableMain(bool) override {}
    void OpenProgress(const std::string&, const std::string&, const std::string&,
                      std::function<void()>) override {}
    void CloseProgress() override {}

private:
    QPdfWriter writer_;
    CellCheckingDevice device_;
};

// The texts of a drawn cell that its clips (together) do not show whole.
std::vector<std::string> CutTexts(const std::vector<CellCheckingDevice::Drawn>& drawn) {
    // Draws are grouped by page, text and starting point, because a joined span draws the same
    // text at one place once per cell, each time with that cell's clip.
    std::map<std::tuple<int, std::string, int, int>, std::vector<Rect>> clips;
    std::map<std::tuple<int, std::string, int, int>, const CellCheckingDevice::Drawn*> first;
    for (const auto& d : drawn) {
        // Texts drawn without a clip and blank texts are left out.
        if (!d.clip || d.text.find_first_not_of(' ') == std::string::npos) continue;
        const auto key = std::make_tuple(d.page, d.text, d.x, d.y);
        clips[key].push_back(*d.clip);
        // emplace keeps the first draw for each key; later draws with the same key only add their
        // clips.
        first.emplace(key, &d);
    }
    std::vector<std::string> cut;
    for (auto& [key, rects] : clips) {
        const CellCheckingDevice::Drawn& d = *first[key];
        // The clips are sorted by their left edge.
        std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
        // The clips side by side from the text's left edge on, each tall enough for it.
        int reach = d.x;
        for (const Rect& r : rects) {
            // A clip extends reach when it starts at or before the current reach and covers the
            // text's full height. For a text at x 100 and 150 wide, clips 90–180 and 180–260 take
            // reach to 180 and then to 260, which is at least 250, so the text is whole. A second
            // clip starting at 190 would leave reach at 180 and the text cut.
            if (r.left <= reach && r.top <= d.y && d.y + d.height <= r.bottom)
                reach = std::max(reach, r.right);
        }
        // A text whose clips stop before its right edge counts as cut.
        if (reach < d.x + d.width) cut.push_back(d.text);
    }
    return cut;
}

TEST_F(MainWindowTest, PrintedPagesShowEveryTextOfTheSampleWholeInsideItsCell) {
    Start();
    openAnswers_.push_back(std::string(KLR_SOURCE_DIR) + "/docs/samples/demo.hcf");
    Menu("{(%CL_Menu_File_Open)}");
    ASSERT_TRUE(WaitFor([&] { return Main().Sheet() != nullptr && Main().FileName().size() > 0; }));
    PdfCheckService service(files_.File("all.pdf"));
    indPrinting printing(session_->Texts());
    printing.SetService(&service);
    printing.SetHandler(&session_->Handler());
    // The heading's file name and date reappear in the footer line checked at the end.
    printing.SetHeading("demo.hcf", "2026-12-13");
    // Print only starts the run, with tree nodes fetched from the window; Step is then called
    // until InProgress reports it done.
    printing.Print(true, "", false,
                   [this](int n, const cmcCellObj*& cell) { return Window().TreeNodeCell(n, cell); });
    while (printing.InProgress()) printing.Step();
    ASSERT_GT(printing.Pages(), 10);
    // The number of pages printed matches the number planned beforehand.
    EXPECT_EQ(printing.Pages(), printing.PlannedPages());
    const auto& drawn = service.Device().drawn;
    EXPECT_EQ(CutTexts(drawn), std::vector<std::string>{});
    EXPECT_EQ(service.Device().cutFills, 0);
    // Texts the old column widths cut are on paper whole.
    for (const char* whole : {"System busy", "Inter-fleet calls"}) {
        // These captions must appear as one drawn text each, not broken into parts.
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == whole; }))
            << whole;
    }
    // The footer of the last page is the file, the date and "page N of N", separated by three
    // spaces.
    const std::string last = "demo.hcf   2026-12-13   page " + std::to_string(printing.Pages()) + " of " +
                             std::to_string(printing.Pages());
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == last; }));
}

TEST_F(MainWindowTest, PrintPreviewShowsEveryPageAndLeavesOutEmptyListsWhenAsked) {
    Start();
    OpenPage("GI_Sheet_Conv");
    QAction* preview = MenuAction(CL_Menu_File_Print_Preview);
    ASSERT_NE(preview, nullptr);
    int shown = 0;
    int all = 0;
    int withoutEmpty = 0;
    // The preview is modal: look at it once it is up, then close it.
    std::function<void()> look = [&] {
        // The preview is modal, so look checks again every 50 ms until the dialog is up, reads its
        // page count, switches on skipping and reads the count again.
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(50, look);
            return;
        }
        ++shown;
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        all = pages ? pages->pageCount() : -1;
        QAction* skip = nullptr;
        // The skip action is found by its object name.
        for (QAction* a : dialog->findChildren<QAction*>())
            if (a->objectName() == "skipEmptyLists") skip = a;
        if (skip) skip->trigger();
        // The page count after skipping, or -1 when no preview widget was found.
        withoutEmpty = pages ? pages->pageCount() : -1;
        dialog->reject();
    };
    QTimer::singleShot(50, look);
    preview->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_GT(all, 10);
    // A new image's lists hold entries only where the initial file has them: some pages go.
    EXPECT_GT(withoutEmpty, 0);
    EXPECT_LT(withoutEmpty, all);
    // The choice stays set on the print service after the dialog closes.
    EXPECT_TRUE(session_->PrintService().skipEmptyLists);
}

TEST_F(MainWindowTest, TreeCaptionsAreWholeAtStartEvenAfterANarrowPane) {
    {
        SettingsFile f(settings_);
        const std::string key = std::string(kSettingsKeyPath) + "\\";
        f.SetInt(key + "Global", "BBT", kSettingsMarker);
        f.SetInt(key + "Window Position", "Width", 1000);
        f.SetInt(key + "Window Position", "Height", 700);
        // The remembered splitter is only 40 px wide.
        f.SetInt(key + "Window Position", "SplitterV", 40);
        ASSERT_TRUE(f.Save());
    }
    Start();
    Window().show();
    cuiTree* tree = Window().Tree();
    ASSERT_NE(tree, nullptr);
    tree->expandAll();
    QTest::qWait(50);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QRect r = tree->visualItemRect(*it);
        // Right edge of a caption: the item's left, plus the icon width, plus the text's advance;
        // it must not pass the viewport.
        const int right =
            r.left() + tree->iconSize().width() + tree->fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_LE(right, tree->viewport()->width()) << (*it)->text(0).toStdString();
    }
}

TEST_F(MainWindowTest, APageUsesTheWindowsWidthAndItsNotesWrapOnlyWhenItIsNarrow) {
    Start();
    Window().show();
    OpenPage("GI_Sheet_Overview");
    cuiSheetView* view = Window().SheetView();
    ASSERT_NE(view, nullptr);
    for (int width : {1000, 1250}) {
        SCOPED_TRACE(width);
        Window().resize(width, 700);
        // Waits until the sheet's columns add up exactly to the viewport's width at this window
        // width.
        ASSERT_TRUE(WaitFor([&] { return view->Sheet().TotalWidth() == view->Grid().viewport()->width(); }));
        cuiSheet& s = view->Sheet();
        for (int row = 0; row < s.RowCount(); ++row) {
            for (int col = 0; col < s.ColCount(); ++col) {
                const cmcCellObj& cell = s.Cell(col, row);
                // Only plain caption cells are checked: not part of a join, without an id, and
                // with text.
                if (cell.Joined() || cell.HasId() || cell.Caption().empty()) continue;
                const cmcFont* f = cell.EffectiveFont();
                ASSERT_NE(f, nullptr);
                // Every line inside the span, every line inside the row.
                const int room = s.SpanWidth(col, row) - 8;
                const std::vector<std::string> lines = WrapText(view->Metrics(), *f, cell.Caption(), room);
                for (const std::string& line : lines)
                    EXPECT_LE(view->Metrics().LineWidth(*f, line), room) << line;
                // The number of lines times the line height, plus 2, must fit the row; three lines
                // of 14 px need 44 px.
                EXPECT_LE(static_cast<int>(lines.size()) * view->Metrics().LineHeight(*f) + 2,
                          s.RowHeights()[row]);
                if (width == 1250) {
                    // At 1250 px wide every note fits on one line.
                    EXPECT_EQ(lines.size(), 1u) << cell.Caption();  // room enough: whole
                }
            }
        }
    }
}

TEST_F(MainWindowTest, AWarnedCellCarriesAMarkAsHighAsItsRow) {
    Start();
    Window().show();
    OpenPage("GI_Sheet_Conv");
    // Entry 4 takes 999.5, which is outside the band.
    Type(CL_PersConv_FreqRx, "999.5", 4);  // outside the band: kept and warned
    auto [col, row] = FindCell(CL_PersConv_FreqRx, 4);
    cuiGrid& grid = Window().SheetView()->Grid();
    QTest::qWait(50);
    // The cell's rectangle in viewport coordinates, which are the coordinates of the grabbed
    // image.
    const QRect cell = grid.CellRect(col, row);
    const QImage image = grid.viewport()->grab().toImage();
    // Counts strongly red pixels in the cell (red above 180, green and blue below 90); a 24 px row
    // needs at least 24×24/4 = 144 of them.
    int red = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    // A triangle half the row's height squared at least: the old 9-pixel corner mark had ~30.
    EXPECT_GE(red, cell.height() * cell.height() / 4) << cell.height();
}

class AnswerHandler : public CellHandler {
public:
    std::vector<cmcCellCapsule> answers;
    // Only interactive requests in pick mode are recorded; every request gets HandleResult::None.
    HandleResult Handle(cmcCellCapsule& rq, bool interactive) override {
        if (interactive && rq.inputMode == InputMode::Pick) {
            answers.push_back(rq);
            // The owner is nulled in the stored copy.
            answers.back().owner = nullptr;
        }
        return HandleResult::None;
    }
};

void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos) {
    // The event carries the local position and its global mapping; sendEvent delivers it before
    // returning.
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class DialogTest : public testing::Test {
protected:
    DialogTest() : texts_(test::BinDir() + "KLR52M.OVL") {
        test::App();
        cmcGTex::SetCurrent(&texts_);
        // Every request points at a cell with the opening-text id.
        cell_.id = CL_Comm_OpeningText;
        request_.cell = &cell_;
    }
    ~DialogTest() override { cmcGTex::SetCurrent(nullptr); }

    cmcGTex texts_;
    test::ScriptedUi ui_;
    AnswerHandler handler_;
    cmcCellObj cell_;
    cmcCellCapsule request_;
};

QPoint DotCentre(cuiCEdit& e, int x, int y) {
    const cmcCharPicture& p = e.Picture();
    // A dot's centre is its left or top edge plus half the zoom; a zoom of 10 with a dot left edge
    // of 30 gives 35.
    return {p.DotLeft(x) + p.Zoom() / 2, p.DotTop(y) + p.Zoom() / 2};
}

TEST_F(DialogTest, CharacterEditorShiftWrapsAColumnAndRightRectangleClears) {
    std::vector<std::uint8_t> dots(8 * 19, 0);
    // dots are row-major, index y times 8 plus x, with one byte per dot of an 8 by 19 picture.
    for (int y = 0; y < 19; ++y) dots[static_cast<size_t>(y * 8 + 7)] = 1;  // rightmost column
    for (int x = 0; x < 4; ++x) dots[static_cast<size_t>(10 * 8 + x)] = 1;  // part of row 10
    cuiCEdit editor(nullptr, request_, 12, 8, 19, dots, texts_, &handler_);
    editor.show();
    QWidget* area = editor.DotArea();

    // The shift tool's button, told apart by its image: drag one dot to the right.
    cmcOutline tools(texts_, "GI_ToolBar_CEdit", OutlineKind::ToolBar);
    for (int i = 0; i < tools.Size(); ++i) {
        // The tool outline is walked and every button with image 12 is clicked; the assert below
        // confirms that shift is the tool picked.
        if (tools.Cell(i).imageIndex == 12) QTest::mouseClick(editor.ToolBar()->Button(i), Qt::LeftButton);
    }
    ASSERT_EQ(editor.Picture().CurrentTool(), cmcCharPicture::Tool::Shift);
    // Dragging from dot (3,3) to (4,3) shifts the whole picture one dot right, and column 7 wraps
    // to column 0 on every row.
    SendMouse(area, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, DotCentre(editor, 3, 3));
    SendMouse(area, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, DotCentre(editor, 4, 3));
    SendMouse(area, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, DotCentre(editor, 4, 3));
    for (int y = 0; y < 19; ++y) {
        EXPECT_TRUE(editor.Picture().BaseDot(0, y)) << y;
        EXPECT_FALSE(editor.Picture().BaseDot(7, y)) << y;
    }

    // Rectangle with the right button over part of row 10 clears it on release.
    editor.ToolClicked(11);
    // With tool 11 and the right button, the rectangle from (1,9) to (3,11) is cleared on release.
    SendMouse(area, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, DotCentre(editor, 1, 9));
    SendMouse(area, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, DotCentre(editor, 3, 11));
    SendMouse(area, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, DotCentre(editor, 3, 11));
    // Row 10 held dots 0–3 and 7; the shift made that 1–4 and 0, and the rectangle takes 1–3,
    // leaving 0 and 4.
    EXPECT_TRUE(editor.Picture().BaseDot(4, 10));  // shifted from 3, outside the rectangle
    EXPECT_FALSE(editor.Picture().BaseDot(1, 10));
    EXPECT_FALSE(editor.Picture().BaseDot(2, 10));
    EXPECT_FALSE(editor.Picture().BaseDot(3, 10));

    // Clearing asks first; Cancel keeps the picture.
    ui_.Answer(MsgAnswer::Cancel);
    // Tool 0 asks before clearing; the Cancel queued above keeps the picture.
    editor.ToolClicked(0);
    EXPECT_TRUE(editor.Picture().BaseDot(4, 10));
    EXPECT_EQ(ui_.Boxes().back().text, texts_.GetWholeText("GI_AppMess_Confirm_CEdit_Clear"));

    QTest::mouseClick(editor.OkButton(), Qt::LeftButton);
    ASSERT_EQ(handler_.answers.size(), 1u);
    const std::string& answer = handler_.answers[0].inText;
    // One character per dot, 8 × 19 = 152, row after row; row 0 holds only the wrapped dot, and
    // row 10, at offset 80, holds dots 0 and 4.
    ASSERT_EQ(answer.size(), 152u);
    EXPECT_EQ(answer.substr(0, 8), "10000000");
    EXPECT_EQ(answer.substr(80, 8), "10001000");
    // The answer carries the request's own cell.
    EXPECT_EQ(handler_.answers[0].cell, &cell_);
}

TEST_F(DialogTest, CharacterEditorCancelAnswersNothing) {
    cuiCEdit editor(nullptr, request_, 12, 8, 19, std::vector<std::uint8_t>(152, 1), texts_, &handler_);
    editor.show();
    // Cancel sends no answer, so nothing is recorded.
    QTest::mouseClick(editor.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(handler_.answers.empty());
}

TEST_F(DialogTest, TextDialogCommitsOnDeactivationButNotAfterEscape) {
    cmcEeprom image(kImageSize);
    {
        // With true here the starting text comes up selected, so typing replaces it.
        cuiFText dialog(nullptr, request_, texts_, "HELLO", true, &handler_, image);
        dialog.show();
        EXPECT_EQ(dialog.Field()->selectedText().toStdString(), "HELLO");
        QTest::keyClicks(dialog.Field(), "AB");
        // Losing activation commits the field's text.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&dialog, &deactivate);
        ASSERT_EQ(handler_.answers.size(), 1u);
        EXPECT_EQ(handler_.answers[0].inText, "AB");
        // Commit happens once.
        dialog.Commit();
        // Neither a second Commit nor a further deactivation adds an answer.
        QApplication::sendEvent(&dialog, &deactivate);
        EXPECT_EQ(handler_.answers.size(), 1u);
    }
    {
        // With false the caret starts after the text, at 1 for "X".
        cuiFText dialog(nullptr, request_, texts_, "X", false, &handler_, image);
        dialog.show();
        EXPECT_EQ(dialog.Field()->cursorPosition(), 1);
        QTest::keyClicks(dialog.Field(), "YZ");
        // Escape marks the dialog cancelled, after which deactivation commits nothing.
        QTest::keyClick(dialog.Field(), Qt::Key_Escape);
        EXPECT_TRUE(dialog.Cancelled());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&dialog, &deactivate);
        EXPECT_EQ(handler_.answers.size(), 1u);
    }
    {
        cuiFText dialog(nullptr, request_, texts_, "", false, &handler_, image);
        dialog.show();
        QTest::keyClicks(dialog.Field(), "OK");
        // Return commits, which gives the second answer.
        QTest::keyClick(dialog.Field(), Qt::Key_Return);
        ASSERT_EQ(handler_.answers.size(), 2u);
        EXPECT_EQ(handler_.answers[1].inText, "OK");
    }
}

TEST_F(DialogTest, TextDialogStoresAccentedLettersAsTheRadiosCodesAndRefusesOthers) {
    indAppState app;
    // A real cell handler over its own app state, so input lands in that state's image.
    indActiveCell cells(app);
    auto typeInDialog = [&](const QString& typed) {
        cuiFText dialog(nullptr, request_, texts_, "", false, &cells, app.MainImage);
        dialog.show();
        // One key event per character, carrying it as its text, as a keyboard layout sends it.
        for (QChar ch : typed) {
            // Each character is sent as Key_unknown carrying the character as its text.
            QTest::sendKeyEvent(QTest::Click, dialog.Field(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(dialog.Field()->text(), typed);
        QTest::keyClick(dialog.Field(), Qt::Key_Return);
    };
    auto shown = [&] {
        cmcCellCapsule display;
        display.cell = &cell_;
        cells.Handle(display, false);
        return display.outText;
    };
    typeInDialog(QString::fromUtf8("Caf\u00e9 \u00d1u"));
    // é and Ñ are stored as the single bytes 0xE9 and 0xD1, their Latin-1 values, and the text
    // ends with 0 at 4405 + 7.
    const std::uint8_t stored[] = {'C', 'a', 'f', 0xE9, ' ', 0xD1, 'u', 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(app.MainImage.GetByte(4405 + k), stored[k]) << k;
    EXPECT_EQ(shown(), "Caf\u00e9 \u00d1u");
    // Accepted input leaves no notes.
    EXPECT_TRUE(app.TakeInputNotes().empty());

    // The euro sign has no code, so the whole text is refused and the old text stays shown.
    typeInDialog(QString::fromUtf8("Ab\u20ac"));  // no such character on the radio's display
    EXPECT_EQ(shown(), "Caf\u00e9 \u00d1u");
    // One note, with the verdict Refused, names the character and its position counted from 1 (A,
    // b, €).
    const std::vector<InputNote> notes = app.TakeInputNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].verdict, InputVerdict::Refused);
    EXPECT_NE(notes[0].text.find("\u20ac\" at position 3"), std::string::npos) << notes[0].text;
}

TEST_F(DialogTest, TextDialogTableInsertsATypedCharacterAtTheCaret) {
    cmcEeprom image(kImageSize);
    cuiFText dialog(nullptr, request_, texts_, "AC", false, &handler_, image);
    dialog.show();
    dialog.Field()->setCursorPosition(1);
    // Focus moves to the character table; the field's caret stays at 1.
    dialog.Table().Grid().setFocus();
    // B goes in at the caret, between A and C, and the caret moves past it.
    dialog.Table().Sheet().KeyPress('B');
    EXPECT_EQ(dialog.Field()->text().toStdString(), "ABC");
    EXPECT_EQ(dialog.Field()->cursorPosition(), 2);
}

}  // namespace
}  // namespace klr
