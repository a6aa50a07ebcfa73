// Clone read and write from the main window's menu against the emulated radio on a real
// pseudo-terminal: the title and save question after a read, the written range, the warning
// that blocks a write, a silent radio, the time left, restore from a backup and the compare.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "gui/app_session.h"
#include "gui/backup_chooser.h"
#include "gui/clone_progress.h"
#include "gui/compare_list.h"
#include "gui/grid.h"
#include "gui/main_window.h"
#include "gui/menu.h"
#include "gui/sheet_view.h"
#include "image/clone_file.h"
#include "link/clone_manager.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "sheets/outline.h"
#include "shell/backups.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "shell/file_open.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Steps the Qt event loop 10 ms at a time, so timers and the emulated radio's replies get handled,
// until done() holds or ms (20 s by default) have passed. It checks once more after the last wait,
// so a condition met during that wait still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 20000) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    return done();
}

// Each test gets its own runtime folder, file folder, scripted UI and session. Start must run
// before Main, Menu, Title, Choose or Idle, because session_ stays null until then.
class CloneWindow : public testing::Test {
protected:
    CloneWindow() {
        test::App();
        // The runtime folder is a private temporary one, so tests do not share it with each other
        // or with the user's session.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        // Backups of the writes go to the test's folder.
        setenv("XDG_DATA_HOME", files_.File("data").c_str(), 1);
    }
    // Queues No for any save question that closing might raise, so close does not wait on an
    // unanswered box. Clearing the variables keeps the next test from inheriting this test's COM1
    // mapping or data folder.
    ~CloneWindow() override {
        unsetenv("KLR52M_COM1");
        unsetenv("XDG_DATA_HOME");
        if (session_) {
            ui_.Answer(MsgAnswer::No);
            session_->Window().close();
        }
        session_.reset();
    }
    // Starts the window with COM1 leading to the emulated radio.
    void Start(test::RadioSim& sim) {
        ASSERT_TRUE(sim.Running());
        // The port variable must be set before the session is made, and ComPort is then set to 1
        // so the window's port is the one that leads to the simulator's pseudo-terminal.
        setenv("KLR52M_COM1", sim.Path().c_str(), 1);
        AppSession::Options options;
        options.settingsPath = files_.File("settings.ini");
        options.ownMessageBoxes = false;
        session_ = std::make_unique<AppSession>(QSize(1280, 900), options);
        session_->Start();
        session_->Environ().ComPort = 1;
        // Drops whatever boxes startup produced, so each test counts boxes from its own first
        // action.
        ui_.Clear();
    }
    indMain& Main() { return session_->Main(); }
    // Parses a spec such as "{(%CL_Menu_Clone_Read)}" into a cell and sends it to the handler as a
    // menu click, without going through the window's QAction items; Choose goes through those.
    void Menu(const std::string& spec) {
        cmcCellObj cell;
        ParseCellSpec(cell, spec, nullptr);
        SendMenuClick(session_->Handler(), cell, session_->Window().Window());
    }
    // Needs both conditions, so a wait ends only after the clone manager is done and the window is
    // enabled again.
    bool Idle() { return !Main().CloneMan().IsBusy() && session_->Window().isEnabled(); }
    // Writes the signed image, after the optional change, as radio.hcf in the test's folder and
    // returns its path. Each call overwrites the same file.
    std::string RadioFile(void (*change)(cmcEeprom&) = nullptr) {
        cmcEeprom image;
        test::MakeSignedImage(image);
        if (change) change(image);
        return files_.Write("radio.hcf", test::JoinLines(test::CloneFileLines(image)));
    }
    // The image is sized first so a short file cannot leave it smaller. EXPECT rather than ASSERT
    // lets the test go on and report the path.
    static void Load(const std::string& path, cmcEeprom& image) {
        image.SetSize(kImageSize);
        EXPECT_EQ(LoadCloneFile(path, image), FileErr::None) << path;
    }
    std::string Title() { return session_->Window().windowTitle().toStdString(); }
    // A menu item found by its caption, triggered as a click on it does.
    void Choose(const QString& caption) {
        // The caption must match exactly, with its & mark. The first matching action found is
        // triggered, and a missing one fails the test without stopping it.
        for (QAction* a : session_->Window().findChildren<QAction*>()) {
            if (a->text() == caption) {
                a->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }
    QAction* Item(const QString& caption) {
        for (QAction* a : session_->Window().findChildren<QAction*>()) {
            // Same lookup as Choose, but it returns nullptr when no action has the caption.
            if (a->text() == caption) return a;
        }
        return nullptr;
    }
    // Under XDG_DATA_HOME as set in the constructor, so every backup of the test stays in its own
    // folder.
    std::string BackupFolder() { return files_.File("data") + "/klr52m/backups"; }

    test::TempDir runtime_;
    test::TempDir files_;
    test::ScriptedUi ui_;
    std::unique_ptr<AppSession> session_;
};

TEST_F(CloneWindow, ReadFromTheMenuIsUntitledAndAsksToSaveOnClose) {
    std::string radio = RadioFile([](cmcEeprom& i) { i.SetByte(0x1135, 'R'); });
    test::RadioSim sim({"--image", radio});
    Start(sim);
    session_->Window().saveDialog = [this](const FileDialogRequest&) { return files_.File("named.hcf"); };
    // Naming the file first lets the test see the read change the title back to Untitled.
    Menu("{(%CL_Menu_File_SaveAs)}");
    ASSERT_EQ(Title(), "named.hcf - KL-R52M Cloning Software");

    bool progressSeen = false;
    Menu("{(%CL_Menu_Clone_Read)}");
    ASSERT_TRUE(WaitFor([&] {
        // The progress window exists only while the read runs and is gone afterwards, so it is
        // sampled on every poll.
        if (session_->Window().Progress()) progressSeen = true;
        return Idle();
    }));
    EXPECT_TRUE(progressSeen);
    EXPECT_EQ(session_->Window().Progress(), nullptr);
    // The streamed text is evaluated only when the check fails, that is, when there is at least
    // one box.
    EXPECT_TRUE(ui_.Boxes().empty()) << ui_.Boxes()[0].text;
    EXPECT_EQ(Main().MainImage.GetByte(0x1135), 'R');
    EXPECT_EQ(Title(), "Untitled - KL-R52M Cloning Software");
    EXPECT_TRUE(Main().Modified());
    EXPECT_EQ(Main().RadioInfo[35], 5);

    // Cancel on the save question keeps the window open, so close returns false after exactly one
    // box that names the untitled image.
    ui_.Answer(MsgAnswer::Cancel);
    EXPECT_FALSE(session_->Window().close());
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_NE(ui_.Boxes()[0].text.find("Untitled"), std::string::npos);
}

TEST_F(CloneWindow, AReadIsOneStepOfTheEditMenusUndo) {
    std::string radio = RadioFile([](cmcEeprom& i) { i.SetByte(0x1135, 'R'); });
    test::RadioSim sim({"--image", radio});
    Start(sim);
    cmcEeprom before;
    before.Assign(Main().MainImage);
    Menu("{(%CL_Menu_Clone_Read)}");
    ASSERT_TRUE(WaitFor([&] { return Idle(); }));
    ASSERT_EQ(Main().MainImage.GetByte(0x1135), 'R');

    // The Edit menu's items, found by their keys, name the step when the menu opens.
    QAction* undo = nullptr;
    // Redo is told apart by its exact pair of shortcuts; Undo is the action whose shortcuts
    // include Ctrl+Z.
    QAction* redo = nullptr;
    for (QAction* a : session_->Window().findChildren<QAction*>()) {
        if (a->shortcuts().contains(QKeySequence("Ctrl+Z"))) undo = a;
        if (a->shortcuts() == QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")})
            redo = a;
    }
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    QMenu* edit = nullptr;
    for (QMenu* m : session_->Window().findChildren<QMenu*>()) {
        if (m->actions().contains(undo)) edit = m;
    }
    ASSERT_NE(edit, nullptr);
    // Emitting aboutToShow makes the menu name its steps without opening it on screen.
    emit edit->aboutToShow();
    EXPECT_EQ(undo->text().toStdString(), "&Undo: Read from the radio");
    EXPECT_FALSE(redo->isEnabled());

    // Undo brings back the image from before the read, yet the image still counts as modified.
    undo->trigger();
    EXPECT_TRUE(Main().MainImage.Equals(before));
    EXPECT_TRUE(Main().Modified());
    emit edit->aboutToShow();
    EXPECT_EQ(redo->text().toStdString(), "&Redo: Read from the radio");
    redo->trigger();
    EXPECT_EQ(Main().MainImage.GetByte(0x1135), 'R');
}

TEST_F(CloneWindow, WriteAfterConfirmationLandsFrom0080InTheRadio) {
    std::string radio = RadioFile();
    std::string saved = files_.File("written.hcf");
    test::RadioSim sim({"--image", radio, "--save", saved, "--verbose"});
    Start(sim);
    Main().MainImage.SetByte(0x1135, 'W');
    // Byte 0x0010 is changed to show that the write begins at 0x0080 and leaves the bytes below it
    // as the radio had them.
    Main().MainImage.SetByte(0x0010, 0x77);  // below 0x0080: stays the radio's own
    Main().UpdateModified();
    Menu("{(%CL_Menu_Clone_Write)}");
    ASSERT_GE(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].text, session_->Texts().GetWholeText("GI_Mess_Confirm_CloneWrite"));
    EXPECT_EQ(ui_.Boxes()[0].buttons, MsgButtons::OkCancel);
    // The first box is the confirmation; the wait ends once a second box, the success message, has
    // appeared and the window is idle.
    ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 2 && Idle(); }));
    // The success message names where the radio's previous data was kept.
    const std::string& success = ui_.Boxes()[1].text;
    // Calling rfind with position 0 returns 0 only when the text begins with the success message.
    EXPECT_EQ(success.rfind(session_->Texts().GetWholeText("GI_Mess_CloneWrite_Succeeded"), 0), 0u)
        << success;
    ASSERT_FALSE(Main().LastWrite().backupPath.empty());
    EXPECT_NE(success.find(Main().LastWrite().backupPath), std::string::npos) << success;
    EXPECT_EQ(Main().LastWrite().backupPath.rfind(files_.File("data") + "/klr52m/backups/", 0), 0u);
    EXPECT_EQ(ui_.Boxes()[1].icon, MsgIcon::Information);
    EXPECT_TRUE(Main().Modified());  // a write leaves the mark as it was
    cmcEeprom backup;
    Load(Main().LastWrite().backupPath, backup);
    cmcEeprom radioBefore;
    Load(radio, radioBefore);
    EXPECT_TRUE(backup.Equals(radioBefore));

    // Stop ends the simulator and returns its verbose log. The 504 frames are 8 fewer than the
    // maker write's 512; those 8 frames hold the 0x80 bytes below the start, 16 bytes a frame.
    std::string said = sim.Stop();
    EXPECT_NE(said.find("504 data frames written, accepted"), std::string::npos) << said;
    cmcEeprom before;
    cmcEeprom after;
    Load(radio, before);
    Load(saved, after);
    // Below 0x80 the saved radio image matches the radio's file, so byte 0x0010 is not 0x77. From
    // 0x80 on it matches the open image.
    for (int a = 0; a < 0x80; ++a) ASSERT_EQ(after.GetByte(a), before.GetByte(a)) << a;
    for (int a = 0x80; a < kImageSize; ++a) ASSERT_EQ(after.GetByte(a), Main().MainImage.GetByte(a)) << a;
    EXPECT_EQ(after.GetByte(0x1135), 'W');
}

TEST_F(CloneWindow, MakerModeWritesTheWholeImageAfterItsCaution) {
    std::string saved = files_.File("written.hcf");
    test::RadioSim sim({"--image", RadioFile(), "--save", saved, "--verbose"});
    Start(sim);
    Main().EnterMakerMode();
    ASSERT_TRUE(Main().MakerMode);
    ui_.Clear();
    Main().MainImage.SetByte(0x0010, 0x77);
    Menu("{(%CL_Menu_Clone_Write)}");
    // Three boxes: the maker caution, the write's confirmation and the result. In this mode byte
    // 0x0010 is written as well.
    ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 3 && Idle(); }));
    EXPECT_EQ(ui_.Boxes()[0].text, session_->Texts().GetWholeText("GI_Mess_Maker_Caution"));
    EXPECT_EQ(ui_.Boxes()[1].text, session_->Texts().GetWholeText("GI_Mess_Confirm_CloneWrite"));
    std::string said = sim.Stop();
    EXPECT_NE(said.find("512 data frames written, accepted"), std::string::npos) << said;
    cmcEeprom after;
    Load(saved, after);
    EXPECT_EQ(after.GetByte(0x0010), 0x77);
}

TEST_F(CloneWindow, MakerWriteAsksBeforeItReplacesTheRadiosOwnAlignmentWithNoAsTheDefault) {
    constexpr int kMakerFlags = 11;  // bit 2: the PLL reference
    // The whole setup runs once for each answer. Each pass ends its session, so the next Start can
    // make a new one.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "yes" : "no");
        const std::string saved = files_.File(answer == MsgAnswer::Yes ? "yes.hcf" : "no.hcf");
        // The radio has bit 2 of the flags set, while the open image clears it below. That
        // difference is what raises the question.
        const std::string radio = RadioFile([](cmcEeprom& i) {
            i.SetByte(kMakerFlags, i.GetByte(kMakerFlags) | 4);
            i.SetByte(0x0013, 0x39);
            i.SetByte(0x0014, 0x3F);
        });
        test::RadioSim sim({"--image", radio, "--save", saved, "--verbose"});
        Start(sim);
        Main().EnterMakerMode();
        Main().MainImage.SetByte(kMakerFlags, Main().MainImage.GetByte(kMakerFlags) & ~4);
        ui_.Clear();
        // Queued answers are used in box order: caution, confirmation, then the alignment question
        // this pass tests.
        ui_.Answer(MsgAnswer::Ok);  // the maker caution
        ui_.Answer(MsgAnswer::Ok);  // the write's confirmation
        ui_.Answer(answer);
        Menu("{(%CL_Menu_Clone_Write)}");
        ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 4 && Idle(); }));
        const test::ScriptedUi::Box& question = ui_.Boxes()[2];
        EXPECT_EQ(question.buttons, MsgButtons::YesNoDefaultNo);
        EXPECT_EQ(question.icon, MsgIcon::Warning);
        EXPECT_NE(question.text.find("differ from those in the data to be written"), std::string::npos)
            << question.text;
        EXPECT_NE(question.text.find("->"), std::string::npos) << "names what changes: " << question.text;
        const std::string said = sim.Stop();
        // With No the simulator writes no file, and a fourth box tells that the radio keeps what
        // it had. With Yes the written flags have bit 2 clear.
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(said.find("data frames written"), std::string::npos) << said;
            EXPECT_FALSE(std::filesystem::exists(saved));
            EXPECT_NE(ui_.Boxes()[3].text.find("keeps its own identity and alignment"), std::string::npos)
                << ui_.Boxes()[3].text;
        } else {
            EXPECT_NE(said.find("512 data frames written, accepted"), std::string::npos) << said;
            cmcEeprom after;
            Load(saved, after);
            EXPECT_EQ(after.GetByte(kMakerFlags) & 4, 0);
        }
        // Nothing was edited through the window: closing asks nothing.
        const std::size_t boxes = ui_.Boxes().size();
        // The box count is taken before closing, so any question that close raised would show as
        // extra boxes.
        session_->Window().close();
        session_.reset();
        EXPECT_EQ(ui_.Boxes().size(), boxes);
    }
}

TEST_F(CloneWindow, AWarningBlocksTheWrite) {
    std::string saved = files_.File("written.hcf");
    test::RadioSim sim({"--image", RadioFile(), "--save", saved, "--verbose"});
    Start(sim);
    // Selective group 0 dialled as "0" followed by a second end mark: not a number the radio
    // can call.
    const int digits = 2492 + 12;
    // Sixteen bytes from that offset are set to zero. The check is run directly first to confirm
    // the image fails it before the menu is used.
    for (int k = 0; k < 16; ++k) Main().MainImage.SetByte(digits + k, 0x00);
    ASSERT_FALSE(Main().RunWarningCheck());
    Menu("{(%CL_Menu_Clone_Write)}");
    // Only the error box appears: the write is refused before the confirmation question.
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    // The box names the page and offers to go there.
    const std::string text = ui_.Boxes()[0].text;
    EXPECT_EQ(text.rfind(session_->Texts().GetWholeText("GI_Mess_DataError"), 0), 0u) << text;
    EXPECT_NE(text.find("Selective Groups"), std::string::npos) << text;
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Error);
    EXPECT_EQ(ui_.Boxes()[0].buttons, MsgButtons::YesNo);
    // With Yes queued, the second attempt leads to the selective groups page instead of a write.
    ui_.Answer(MsgAnswer::Yes);
    Menu("{(%CL_Menu_Clone_Write)}");
    ASSERT_TRUE(WaitFor([&] { return Main().SheetName() == "GI_Sheet_SelGroups"; })) << Main().SheetName();
    // Gives a late write start time to show before the test checks that the clone manager is not
    // busy and the log has no write.
    QTest::qWait(200);
    EXPECT_FALSE(Main().CloneMan().IsBusy());
    std::string said = sim.Stop();
    EXPECT_EQ(said.find("clone write"), std::string::npos) << said;
}

TEST_F(CloneWindow, ASilentRadioTimesOutAndLeavesTheImage) {
    test::RadioSim sim({"--silent"});
    Start(sim);
    cmcEeprom before(kImageSize);
    before.Assign(Main().MainImage);
    Menu("{(%CL_Menu_Clone_Read)}");
    ASSERT_TRUE(WaitFor([&] { return !ui_.Boxes().empty() && Idle(); }));
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    // The single box is the clone manager's time-out message. The image, the modified mark and the
    // title stay as they were before the read.
    EXPECT_EQ(ui_.Boxes()[0].text, indCloneMan::Message(CloneCode::TimeOut, 1));
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(Main().MainImage.Equals(before));
    EXPECT_FALSE(Main().Modified());
    EXPECT_EQ(session_->Window().windowTitle().toStdString(), "Untitled - KL-R52M Cloning Software");
}

TEST_F(CloneWindow, TheProgressWindowSaysTheTimeLeftOnceItCanBeEstimated) {
    // At the line's own pace the read lasts a few seconds.
    test::RadioSim sim({"--image", RadioFile(), "--pace"});
    // Every distinct time-left text is collected over the whole read: at least one must be the
    // estimating text and at least one a time under ten seconds.
    Start(sim);
    std::set<std::string> shown;
    Menu("{(%CL_Menu_Clone_Read)}");
    ASSERT_TRUE(WaitFor([&] {
        if (cuiCloneProgress* progress = session_->Window().Progress())
            shown.insert(progress->TimeLeft().toStdString());
        return Idle();
    }));
    EXPECT_TRUE(shown.count("Time left: estimating...")) << shown.size();
    int estimates = 0;
    // regex_match returns a bool, which adds 0 or 1 to the count.
    for (const std::string& text : shown)
        estimates += std::regex_match(text, std::regex("Time left: 0:0[0-9]"));
    // On failure this prints the set's last text in sorted order.
    EXPECT_GE(estimates, 1) << *shown.rbegin();
}

// Two backups of the emulated radio (serial number 0052A1F3) and one of another radio.
class RestoreWindow : public CloneWindow {
protected:
    // Three backups get increasing save times: two of the emulated radio, marked 'O' and 'N' at
    // 0x1135, then one of another radio marked 'X'. The chooser lists them newest first.
    void MakeBackups() {
        cmcEeprom image;
        test::MakeSignedImage(image);
        image.SetByte(0x1135, 'O');
        const std::time_t older = 1765000000;
        ASSERT_TRUE(SaveBackup(BackupFolder(), image, "0052A1F3", older).ok);
        std::tm local{};
        localtime_r(&older, &local);
        char when[32];
        // Formats the older backup's time in local time, as the chooser's first column begins, so
        // Restore can pick that line by date.
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
        olderWhen_ = when;
        image.SetByte(0x1135, 'N');
        ASSERT_TRUE(SaveBackup(BackupFolder(), image, "0052A1F3", 1765100000).ok);
        image.SetByte(0x1135, 'X');
        ASSERT_TRUE(SaveBackup(BackupFolder(), image, "11112222", 1765200000).ok);
    }
    // Restore from Backup..., with the chooser answered by keys: Down until the line of the
    // radio `identity` dated `date` (any date when empty) is current, then Enter.
    void Restore(const std::string& identity, const std::string& date = {}) {
        // Because answer_ is a member, the lambda can reschedule itself every 10 ms until the
        // chooser is the active modal widget. The timer is armed before Choose because the
        // chooser's modal loop blocks Choose, and the timer fires inside that loop.
        listed_.clear();
        answer_ = [this, identity, date] {
            auto* chooser = qobject_cast<cuiBackupChooser*>(QApplication::activeModalWidget());
            if (!chooser) return QTimer::singleShot(10, answer_);
            QTreeWidget* list = chooser->List();
            // The second column holds the radio's identity; every line is recorded in listed_
            // before any key is pressed.
            for (int k = 0; k < list->topLevelItemCount(); ++k)
                listed_.push_back(list->topLevelItem(k)->text(1).toStdString());
            auto wanted = [&] {
                const QTreeWidgetItem* line = list->currentItem();
                return line->text(1).toStdString() == identity &&
                       line->text(0).startsWith(QString::fromStdString(date));
            };
            // Down is pressed at most once per line, stopping when the current line matches. With
            // an empty date, startsWith matches any date. Return then accepts whatever line is
            // current.
            for (int k = 0; k < list->topLevelItemCount() && !wanted(); ++k)
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        };
        QTimer::singleShot(0, answer_);
        Choose("Re&store from Backup...");
    }
    std::function<void()> answer_;
    std::string olderWhen_;  // the older backup's time as the chooser shows it
    std::vector<std::string> listed_;
};

TEST_F(RestoreWindow, TheChosenBackupGoesBackIntoItsRadioAndTheOpenImageStays) {
    MakeBackups();
    std::string saved = files_.File("written.hcf");
    test::RadioSim sim({"--image", RadioFile(), "--save", saved, "--verbose"});
    Start(sim);
    cmcEeprom open;
    open.Assign(Main().MainImage);
    Restore("0052A1F3", olderWhen_);
    // Newest first: the other radio's, then ours.
    EXPECT_EQ(listed_, (std::vector<std::string>{"11112222", "0052A1F3", "0052A1F3"}));
    // Two boxes: the first names the backup file to write back, the second is the result, which
    // also names the new backup of what the radio held.
    ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 2 && Idle(); }));
    ASSERT_EQ(ui_.Boxes().size(), 2u) << ui_.Boxes().back().text;
    EXPECT_NE(ui_.Boxes()[0].text.find(ListAllBackups(BackupFolder()).back().path), std::string::npos)
        << ui_.Boxes()[0].text;
    EXPECT_EQ(ui_.Boxes()[1].icon, MsgIcon::Information) << ui_.Boxes()[1].text;
    // What the radio held before is a backup too, named in the message.
    EXPECT_NE(ui_.Boxes()[1].text.find(Main().LastWrite().backupPath), std::string::npos);
    cmcEeprom after;
    Load(saved, after);
    // 'O' is the older backup's mark, so that backup is what the radio now holds, while the open
    // image stays unmodified.
    EXPECT_EQ(after.GetByte(0x1135), 'O');
    EXPECT_TRUE(Main().MainImage.Equals(open));
    EXPECT_FALSE(Main().Modified());
}

TEST_F(RestoreWindow, AnotherRadiosBackupIsRefusedUntilTheUserSaysSo) {
    MakeBackups();
    std::string saved = files_.File("written.hcf");
    test::RadioSim sim({"--image", RadioFile(), "--save", saved, "--verbose"});
    Start(sim);
    // First pass: Ok to writing the backup back, No to writing another radio's data. No write may
    // follow.
    ui_.Answer(MsgAnswer::Ok);  // write the backup back?
    ui_.Answer(MsgAnswer::No);  // another radio's: write it anyway?
    Restore("11112222");
    ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 2 && Idle(); }));
    ASSERT_EQ(ui_.Boxes().size(), 2u);
    EXPECT_NE(ui_.Boxes()[1].text.find("11112222"), std::string::npos) << ui_.Boxes()[1].text;
    EXPECT_EQ(ui_.Boxes()[1].buttons, MsgButtons::YesNo);
    QTest::qWait(200);
    EXPECT_EQ(sim.Said().find("clone write"), std::string::npos) << sim.Said();

    ui_.Clear();
    // Second pass with Yes: three boxes are expected. The wait is 60 s, longer than the default 20
    // s.
    ui_.Answer(MsgAnswer::Ok);
    ui_.Answer(MsgAnswer::Yes);
    Restore("11112222");
    ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 3 && Idle(); }, 60000))
        << ui_.Boxes().size() << " " << ui_.Boxes().back().text;
    EXPECT_EQ(ui_.Boxes()[2].icon, MsgIcon::Information) << ui_.Boxes()[2].text;
    cmcEeprom after;
    Load(saved, after);
    EXPECT_EQ(after.GetByte(0x1135), 'X');
}

TEST_F(RestoreWindow, TheBackupsFolderOpensAndBackupAndVerifyCanBeTurnedOff) {
    test::RadioSim sim({"--image", RadioFile(), "--verbose"});
    Start(sim);
    std::string opened;
    // The folder's path is recorded instead of being opened, and the folder must exist afterwards.
    session_->Window().openUrl = [&](const std::string& path) { opened = path; };
    Choose("Open &Backups Folder");
    EXPECT_EQ(opened, BackupFolder());
    EXPECT_TRUE(std::filesystem::is_directory(BackupFolder()));

    QAction* backup = Item("Back &Up Before Write");
    QAction* verify = Item("&Verify After Write");
    ASSERT_TRUE(backup && verify);
    // The menu's states are refreshed before each check of isChecked, so the check marks reflect
    // the current settings.
    session_->Window().Menu()->RefreshStates();
    // Both items start checked; one trigger each turns them off, which also sets both settings to
    // 0.
    for (QAction* item : {backup, verify}) {
        EXPECT_TRUE(item->isChecked()) << item->text().toStdString();
        item->trigger();
        session_->Window().Menu()->RefreshStates();
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    }
    EXPECT_EQ(session_->Environ().BackupBeforeWrite, 0);
    EXPECT_EQ(session_->Environ().VerifyAfterWrite, 0);
    Menu("{(%CL_Menu_Clone_Write)}");
    ASSERT_TRUE(WaitFor([&] { return ui_.Boxes().size() >= 2 && Idle(); }));
    EXPECT_EQ(ui_.Boxes()[1].icon, MsgIcon::Information) << ui_.Boxes()[1].text;
    // With both off, a write leaves no backup path, no file in the backups folder, and no read of
    // the radio before or after it.
    EXPECT_TRUE(Main().LastWrite().backupPath.empty());
    EXPECT_TRUE(std::filesystem::is_empty(BackupFolder()));
    // One write: no backup read before it and no read-back after it.
    const std::string said = sim.Stop();
    EXPECT_NE(said.find("clone write"), std::string::npos) << said;
    EXPECT_EQ(said.find("clone read"), std::string::npos) << said;
}

TEST_F(CloneWindow, CompareWithAFileListsMarksAndGoesToTheDifferenceUntilClosed) {
    test::RadioSim sim({"--image", RadioFile()});
    Start(sim);
    cmcEeprom other;
    other.Assign(Main().MainImage);
    other.SetByte(0x1135, 'R');   // the opening text
    other.SetByte(0x0D2C, 0x7F);  // the own prefix, on another page
    // The other file differs from the open image in two cells. The open dialog is replaced so that
    // it returns this file.
    const std::string file = files_.Write("other.hcf", test::JoinLines(test::CloneFileLines(other)));
    session_->Window().openDialog = [&](const FileDialogRequest&) { return file; };
    Choose("Co&mpare with File...");
    cuiCompareList* list = session_->Window().CompareList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle().toStdString(), "Differences from other.hcf");
    // The two cells come first, each on its page; the bytes the prefix derives follow.
    const std::vector<CellDifference> cells = Main().Comparison()->cells;
    // Exactly two cells differ, but the list may have more lines, since the bytes derived from the
    // prefix follow.
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_GE(list->List()->topLevelItemCount(), 2);
    ASSERT_NE(cells[0].sheet, cells[1].sheet);
    // The opening text is found by its caption among the first two lines. Column 3 shows the open
    // image's text and column 4 the file's.
    int opening = -1;
    for (int k = 0; k < 2; ++k) {
        if (list->List()->topLevelItem(k)->text(1) == "Opening text") opening = k;
    }
    ASSERT_GE(opening, 0);
    QTreeWidgetItem* line = list->List()->topLevelItem(opening);
    EXPECT_EQ(line->text(3).toStdString(), "TR-R52M");
    EXPECT_EQ(line->text(4).toStdString(), "RR-R52M");

    // A click on the first line opens its page on its cell; Down goes on to the next one.
    auto shown = [&](const CellDifference& d) {
        // A difference counts as shown when the page, the grid column and the grid row all match.
        cuiSheetView* view = session_->Window().SheetView();
        return Main().SheetName() == d.sheet && view && view->Grid().CurrentCol() == d.col &&
               view->Grid().CurrentRow() == d.gridRow;
    };
    QTreeWidget* tree = list->List();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_TRUE(WaitFor([&] { return shown(cells[0]); })) << Main().SheetName();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(WaitFor([&] { return shown(cells[1]); })) << Main().SheetName();
    QTest::keyClick(tree, opening == 0 ? Qt::Key_Up : Qt::Key_Down);
    const CellDifference d = cells[static_cast<size_t>(opening)];
    ASSERT_TRUE(WaitFor([&] { return shown(d); })) << Main().SheetName();
    auto marked = [&] {
        cuiSheetView* view = session_->Window().SheetView();
        return view && view->Sheet().Marked(d.col, d.gridRow);
    };
    EXPECT_TRUE(marked());
    // Off the cursor, the cell is drawn in the mark colour.
    cuiGrid& grid = session_->Window().SheetView()->Grid();
    // Moves the cursor off the marked cell, going Up instead if Down did not change the row, so
    // the cell is drawn with the mark colour and not the cursor's.
    QTest::keyClick(&grid, Qt::Key_Down);
    if (grid.CurrentRow() == d.gridRow) QTest::keyClick(&grid, Qt::Key_Up);
    ASSERT_NE(grid.CurrentRow(), d.gridRow);
    const QRect cell = grid.CellRect(d.col, d.gridRow);
    EXPECT_EQ(grid.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2)),
              QColor(255, 224, 160));

    // The compare follows an edit of the open image.
    const int lines = tree->topLevelItemCount();
    // Writing the file's letter 'R' into the open image removes one line and the mark. Putting 'T'
    // back restores both. Each change is polled, not checked at once.
    EXPECT_EQ(list->Summary()->text().toStdString(), "Differences: " + std::to_string(lines));
    Main().MainImage.SetByte(0x1135, 'R');
    ASSERT_TRUE(WaitFor([&] { return tree->topLevelItemCount() == lines - 1; }));
    EXPECT_FALSE(marked());
    Main().MainImage.SetByte(0x1135, 'T');
    ASSERT_TRUE(WaitFor([&] { return tree->topLevelItemCount() == lines; }));
    EXPECT_TRUE(marked());

    // Closing the list ends the compare and takes the marks away.
    QAbstractButton* close = list->findChild<QDialogButtonBox*>()->buttons().front();
    // The first button of the list's button box closes it. That ends the comparison, removes the
    // list and clears the marks.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(Main().Comparison().has_value());
    EXPECT_EQ(session_->Window().CompareList(), nullptr);
    EXPECT_FALSE(marked());
}

TEST_F(CloneWindow, CompareWithTheRadioReadsIntoMemoryAndLeavesTheOpenImage) {
    // The radio holds the model's defaults but for the opening text's first letter.
    cmcEeprom radio(kImageSize);
    // The radio holds the MPT defaults with only byte 0x1135 changed, so exactly one line differs.
    // The read goes into memory and leaves the open image and its mark alone.
    Load(test::BinDir() + "KLR52M_MPT.hcf", radio);
    radio.SetByte(0x1135, 'R');
    test::RadioSim sim({"--image", files_.Write("radio.hcf", test::JoinLines(test::CloneFileLines(radio)))});
    Start(sim);
    cmcEeprom open;
    open.Assign(Main().MainImage);
    Choose("&Compare with Radio...");
    ASSERT_TRUE(WaitFor([&] { return Idle() && session_->Window().CompareList(); }));
    EXPECT_TRUE(ui_.Boxes().empty()) << ui_.Boxes()[0].text;
    EXPECT_TRUE(Main().MainImage.Equals(open));
    EXPECT_FALSE(Main().Modified());
    cuiCompareList* list = session_->Window().CompareList();
    EXPECT_EQ(list->windowTitle().toStdString(), "Differences from the radio");
    ASSERT_EQ(list->List()->topLevelItemCount(), 1);
    EXPECT_EQ(list->List()->topLevelItem(0)->text(4).toStdString(), "RR-R52M");
    // Escape closes the list and ends the comparison, the same as the close button.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(Main().Comparison().has_value());
}

}  // namespace
}  // namespace klr
