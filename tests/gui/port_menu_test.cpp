// The Port menu of the cloning program offscreen, on a fixture machine's serial devices: what
// each numbered port shows, choosing a device, finding the cable, and a trace that cannot be
// written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "gui/app_session.h"
#include "gui/main_window.h"
#include "gui/menu.h"
#include "platform/port_map.h"
#include "platform/qt/port_choice.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/serial_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// Drives the Port menu of a full application session offscreen against a fixture machine of serial
// devices, checking item captions, the device chooser, the cable finder and trace recording. The
// fixture sets environment overrides before starting the session, then points the PortChoice's
// device enumeration at the fixture machine. Message boxes are recorded by a scripted UI that
// returns canned answers, and modal dialogs are reached from a zero-delay timer that fires inside
// the dialog's own event loop. Chosen devices are written to settings.ini and read back with
// MappedPortDevice; kCp2102ById is the by-id name these tests expect to be stored for the CP2102.
const std::string kCp2102ById = "/dev/serial/by-id/usb-Silicon_Labs_CP2102_0001-if00-port0";

class PortMenuTest : public testing::Test {
protected:
    PortMenuTest() {
        test::App();
        // Each test gets its own fresh runtime directory.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        // Only COM3 is forced through the environment; COM1, COM2 and COM4 are unset so they
        // follow settings or their usual defaults.
        setenv("KLR52M_COM3", "/dev/ttyS4", 1);
        for (int n : {1, 2, 4}) unsetenv(("KLR52M_COM" + std::to_string(n)).c_str());
        AppSession::Options options;
        options.settingsPath = files_.File("settings.ini");
        // With ownMessageBoxes off, the boxes asserted below are the ones ui_ records.
        options.ownMessageBoxes = false;
        session_ = std::make_unique<AppSession>(QSize(1280, 900), options);
        session_->Start();
        // choice_ can stay null here; every test asserts it first.
        choice_ = session_->Window().findChild<PortChoice*>();
        if (choice_)
            choice_->SetSystem([this] { return std::make_unique<test::FixtureSerialSystem>(machine_); });
    }
    ~PortMenuTest() override {
        unsetenv("KLR52M_COM3");
        // Any question asked while the window closes gets No.
        ui_.Answer(MsgAnswer::No);
        session_->Window().close();
        session_.reset();
    }

    // The Port menu's items, as the user sees them when the menu opens.
    QStringList PortItems() {
        // The chooser action's parent is the Port menu itself.
        QMenu* menu = qobject_cast<QMenu*>(choice_->ChooseAction()->parent());
        // The menu fills in its port captions when it is about to show.
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) texts << a->text();
        }
        return texts;
    }
    // Runs action; while its window is open, act on that window.
    void WithDialog(QAction* action, const std::function<void(QWidget*)>& act) {
        // The timer is queued before trigger because trigger does not return until the dialog
        // closes; the callback polls up to 200 × 10 ms = 2 s for the modal widget.
        QTimer::singleShot(0, [act] {
            QWidget* dialog = nullptr;
            for (int i = 0; i < 200 && !(dialog = QApplication::activeModalWidget()); ++i) QTest::qWait(10);
            // A failing ASSERT here returns only from this callback, not from the test.
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        action->trigger();
    }

    test::TempDir runtime_;
    test::TempDir files_;
    test::ScriptedUi ui_;
    test::FixtureSerialSystem machine_ = test::FiveSerialPorts();
    std::unique_ptr<AppSession> session_;
    PortChoice* choice_ = nullptr;
};

TEST_F(PortMenuTest, EachNumberShowsItsDeviceAndWhatItIs) {
    ASSERT_NE(choice_, nullptr);
    // COM4 is mapped to the CP2102's by-id name, which the menu shows resolved to /dev/ttyUSB10.
    ASSERT_TRUE(MapPortDevice(files_.File("settings.ini"), 4, kCp2102ById));
    const QStringList items = PortItems();
    const QStringList expected = {
        "COM&1  /dev/ttyUSB0  FT232R USB UART",
        "COM&2  /dev/ttyUSB1  (not connected)",
        "COM&3  /dev/ttyS4  pci exar_serial",
        "COM&4  /dev/ttyUSB10  CP2102 USB to UART Bridge Controller",
        "COM&5  /dev/ttyUSB4  (not connected)",
        "COM&6  /dev/ttyUSB5  (not connected)",
        "COM&7  /dev/ttyUSB6  (not connected)",
        "COM&8  /dev/ttyUSB7  (not connected)",
        "&High Speed - 38400 bit/s",
        "&Normal Speed - 9600 bit/s",
        "Choose &device...",
        "&Find my cable...",
        "Record serial &trace...",
    };
    EXPECT_EQ(items, expected);
}

TEST_F(PortMenuTest, ChosenDeviceIsKeptForTheCurrentNumberByItsStableName) {
    ASSERT_NE(choice_, nullptr);
    // The chosen device is stored for the current number, here COM2.
    session_->Environ().ComPort = 2;
    WithDialog(choice_->ChooseAction(), [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        // The list holds the five devices of the fixture machine.
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->item(0)->text().toStdString(),
                  "/dev/ttyACM0  Uno  2341:0043  /dev/serial/by-id/usb-Arduino_Uno_75-if00  [in use by "
                  "ModemManager (pid 812)]");
        // A device without permission is still listed, marked at the end of its line.
        EXPECT_TRUE(list->item(3)->text().endsWith("[no permission]"));
        // Down to the fifth line, the CP2102, and take it.
        for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    // The stored value is the by-id name, not /dev/ttyUSB10.
    EXPECT_EQ(MappedPortDevice(files_.File("settings.ini"), 2), kCp2102ById);
    EXPECT_EQ(PortItems()[1], "COM&2  /dev/ttyUSB10  CP2102 USB to UART Bridge Controller");

    // A device without a stable name is kept by its path; Escape changes nothing.
    WithDialog(choice_->ChooseAction(), [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        // Reopening the dialog preselects the stored device in row 4.
        EXPECT_EQ(list->currentRow(), 4);  // the current choice
        QTest::keyClick(list, Qt::Key_Escape);
    });
    EXPECT_EQ(MappedPortDevice(files_.File("settings.ini"), 2), kCp2102ById);
    WithDialog(choice_->ChooseAction(), [](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        // Row 1 is /dev/ttyS4, which has no by-id name, so its path is what gets stored.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    EXPECT_EQ(MappedPortDevice(files_.File("settings.ini"), 2), "/dev/ttyS4");
}

TEST_F(PortMenuTest, FoundCableIsOfferedForTheCurrentNumber) {
    ASSERT_NE(choice_, nullptr);
    session_->Environ().ComPort = 3;
    // Unplugging the CP2102 and plugging it back in is the change the finder looks for.
    machine_.Unplug("/dev/ttyUSB10");
    machine_.Plug(test::FiveSerialPorts().devices[2]);  // the CP2102 again
    // The scripted Yes accepts the offered device.
    ui_.Answer(MsgAnswer::Yes);
    choice_->FindAction()->trigger();
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].text, "Use /dev/ttyUSB10 (CP2102 USB to UART Bridge Controller) as COM3?");
    EXPECT_EQ(MappedPortDevice(files_.File("settings.ini"), 3), kCp2102ById);

    // Cancel ends the search with nothing asked and nothing changed.
    ui_.Clear();
    // Resetting the machine means no device changes while the prompt is open, so Escape is the
    // only way out.
    machine_ = test::FiveSerialPorts();
    WithDialog(choice_->FindAction(), [](QWidget* dialog) {
        auto* prompt = dialog->findChild<QLabel*>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->text().startsWith("Unplug the cable"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(ui_.Boxes().empty());
    EXPECT_EQ(MappedPortDevice(files_.File("settings.ini"), 3), kCp2102ById);
}

TEST_F(PortMenuTest, TraceThatCannotBeWrittenIsReportedAndNotRecorded) {
    ASSERT_NE(choice_, nullptr);
    // The folders in this path do not exist, so the trace file cannot be opened.
    const std::string path = files_.File("missing/folder/radio.trace");
    // Replaces the path question so no file dialog opens.
    choice_->SetTracePathQuestion([path] { return path; });
    choice_->TraceAction()->trigger();
    // The action stays unchecked because recording never started.
    EXPECT_FALSE(choice_->TraceAction()->isChecked());
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].text,
              "The serial trace was not written: " + path + ": No such file or directory.");

    ui_.Clear();
    const std::string good = files_.File("radio.trace");
    choice_->SetTracePathQuestion([good] { return good; });
    choice_->TraceAction()->trigger();
    // Checked means recording has started; no box is shown on start.
    EXPECT_TRUE(choice_->TraceAction()->isChecked());
    EXPECT_TRUE(ui_.Boxes().empty());
    // Triggering again stops recording and reports the written path.
    choice_->TraceAction()->trigger();
    EXPECT_FALSE(choice_->TraceAction()->isChecked());
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].text, "The serial trace was written to " + good + ".");
}

}  // namespace
}  // namespace klr
