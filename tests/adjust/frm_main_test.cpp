// The adjust window offscreen: caption, title, buttons, menus with check marks, F5, the port
// label and the settings written when the window closes.
#if __has_include(<QApplication>) && __has_include("adjust_gui/frm_main.h")

#include "adjust_gui/frm_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "adjust/com_form.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// One QApplication for the whole run, gone before the process exits (Qt must not be torn down
// by static destructors).
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "test_adjust";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : app(port, dir.Path()) {
        window = std::make_unique<frmMain>(app);
        window->Heartbeat()->stop();  // the test drives the heartbeat
    }

    TempDir dir;
    FakePort port;
    AdjustApp app;
    std::unique_ptr<frmMain> window;
};

TEST_F(WindowTest, CaptionTitleButtonsAndFixedFont) {
    EXPECT_EQ(window->windowTitle(), "KL-R52M(MPT)ADJ Rev.1.0");
    const QStringList title = window->TitleLabel()->text().split('\n');
    ASSERT_GE(title.size(), 2);
    EXPECT_EQ(title[0], "KL-R52M(MPT)ADJ Rev.1.0");
    EXPECT_EQ(title[1], "Adjust Utility for TR-R52M(MPT)");
    EXPECT_EQ(window->Button(0)->text(), "Connect");
    EXPECT_EQ(window->Button(1)->text(), "Reload(F5)");
    EXPECT_EQ(window->Button(2)->text(), "Disp para");
    EXPECT_TRUE(QFontInfo(window->ConsoleList()->font()).fixedPitch());
    ASSERT_EQ(window->ConsoleList()->count(), 16);
    EXPECT_EQ(window->ConsoleList()->item(kLinePowerHi)->text(), " Power(Hi):   0 [--------------------]");
    EXPECT_EQ(window->MonitorList()->item(0)->text(), "[A/D]");
    EXPECT_EQ(window->PortLabel()->text(), "COM1: CLOSE");
    // Not connected: only "Connect" is live.
    EXPECT_TRUE(window->Button(0)->isEnabled());
    EXPECT_FALSE(window->Button(1)->isEnabled());
    EXPECT_FALSE(window->Button(2)->isEnabled());
}

TEST_F(WindowTest, MenusCarryCheckMarksAndClosingSavesTheSettings) {
    EXPECT_TRUE(window->PortAction(1)->isChecked());
    EXPECT_TRUE(window->ReleaseAction(0)->isChecked());
    window->PortAction(3)->trigger();
    window->ReleaseAction(5)->trigger();
    EXPECT_EQ(app.ComPort(), 3);
    EXPECT_EQ(app.AutoReleaseSeconds(), 5);
    EXPECT_FALSE(window->PortAction(1)->isChecked());
    EXPECT_TRUE(window->PortAction(3)->isChecked());
    EXPECT_TRUE(window->ReleaseAction(5)->isChecked());
    EXPECT_EQ(window->PortLabel()->text(), "COM3: CLOSE");
    window->close();
    EXPECT_EQ(ReadFile(dir.File("KLR52MADJ.ini")), "[OPTION]\r\nComPort=3\r\nComAutoRelease=5\r\n");
}

// Stepping after a Connect is the bench tests' part; before it, values would go nowhere.
TEST_F(WindowTest, KeysDoNothingBeforeConnectAndTheConsoleSaysSo) {
    window->show();
    QListWidget* list = window->ConsoleList();
    list->setCurrentRow(kLineModW);
    list->setFocus();
    const QString before = list->item(kLineModW)->text();
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(app.console.Item(kLineModW).Value, 0);
    EXPECT_EQ(list->item(kLineModW)->text(), before);
    EXPECT_FALSE(app.console.Item(kLineModW).flgEnterOn);
    EXPECT_EQ(window->ProgressLabel()->text(), "Not connected: press Connect.");
    // The filter points show their default, not the bottom of their range.
    EXPECT_EQ(list->item(kLineBpfT1)->text(), "    BPF T1:   0 [##########----------] [Enter] to Sweep");
}

TEST_F(WindowTest, FirstWindowFitsASmallScreen) {
    window->show();
    QApplication::processEvents();
    EXPECT_LE(window->frameGeometry().width(), 1024);
    EXPECT_LE(window->frameGeometry().height(), 600);
    EXPECT_GE(window->PortLabel()->width(), window->PortLabel()->sizeHint().width());
}

TEST_F(WindowTest, ConnectOpensThePortAndTheLabelFollows) {
    RecordingUi ui;
    window->Button(0)->click();
    window->timSolid_Timer();
    EXPECT_TRUE(port.open);
    EXPECT_EQ(window->PortLabel()->text(), "COM1: OPEN");
    EXPECT_FALSE(window->Button(0)->isEnabled());  // held while the image is read
}

// The window connected to the emulated radio. With ADJUST_SCREENSHOT set to a file name the
// window is also saved as a picture there (run under xvfb-run for the real window system).
TEST(ConnectedWindow, ShowsTheRadiosValuesAndMonitor) {
    RecordingUi ui;
    TempDir dir;
    cmcEeprom image(8192);
    MakeSignedImage(image);
    image.Data()[79] = 0x80;
    RadioSim sim({"--adjust", "--image", dir.Write("radio.hcf", JoinLines(CloneFileLines(image)))});
    ASSERT_TRUE(sim.Running());
    setenv("KLR52M_COM2", sim.Path().c_str(), 1);
    frmCom port;
    AdjustApp app(port, dir.Path());
    app.SetComPort(2);
    frmMain window(app);
    window.Heartbeat()->stop();
    window.show();
    window.Button(0)->click();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until && ui.count == 0 &&
           !(app.op.step() == 21 && app.op.DaValue(8) >= 0 && !app.seq.OpRunning())) {
        window.timSolid_Timer();
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(ui.count, 0) << ui.last;
    EXPECT_EQ(window.PortLabel()->text(), "COM2: OPEN");
    EXPECT_EQ(window.ConsoleList()->item(kLinePowerHi)->text(), " Power(Hi): 128 [##########----------]");
    EXPECT_EQ(window.MonitorList()->item(1)->text(), "  0:C0h:VIN  :  7.53V");
    EXPECT_TRUE(window.Button(1)->isEnabled());
    EXPECT_TRUE(window.Button(2)->isEnabled());
    if (const char* shot = std::getenv("ADJUST_SCREENSHOT")) {
        window.ConsoleList()->setCurrentRow(kLinePowerHi);
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(shot));
    }
    window.close();
    unsetenv("KLR52M_COM2");
}

}  // namespace
}  // namespace klr::test

#endif
