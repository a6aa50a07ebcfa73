// The adjust window's port choice: the numbered ports show their devices, a chosen device is
// kept where the cloning program keeps it, and a trace records the session with the radio.
#if __has_include(<QApplication>) && __has_include("adjust_gui/frm_main.h")

#include "platform/qt/port_choice.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "adjust/com_form.h"
#include "adjust_gui/frm_main.h"
#include "platform/port_map.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/serial_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// The user's settings folder for the test, so choices land in a file of its own.
class ConfigHome {
public:
    // Pointing XDG_CONFIG_HOME at a temporary folder keeps saved port choices out of the user's
    // real settings. The destructor unsets it rather than restoring an earlier value.
    ConfigHome() { setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1); }
    ~ConfigHome() { unsetenv("XDG_CONFIG_HOME"); }
    TempDir dir;
};

TEST(AdjustPortChoice, PortsShowTheirDevicesAndAChoiceIsSharedWithTheCloningProgram) {
    ConfigHome home;
    RecordingUi ui;
    TempDir dir;
    frmCom port;
    AdjustApp app(port, dir.Path());
    frmMain window(app);
    window.Heartbeat()->stop();
    FixtureSerialSystem machine = FiveSerialPorts();
    // The port list comes from a fixed set of five fixture ports, copied fresh on each call.
    window.Ports()->SetSystem([&machine] { return std::make_unique<FixtureSerialSystem>(machine); });

    auto* menu = qobject_cast<QMenu*>(window.Ports()->ChooseAction()->parent());
    ASSERT_NE(menu, nullptr);
    // Emitting aboutToShow runs the menu's refresh. Each numbered action is relabelled with its
    // device and description, or (not connected).
    emit menu->aboutToShow();
    EXPECT_EQ(window.PortAction(1)->text(), "COM &1  /dev/ttyUSB0  FT232R USB UART");
    EXPECT_EQ(window.PortAction(2)->text(), "COM &2  /dev/ttyUSB1  (not connected)");

    app.SetComPort(2);
    // The choose dialog is modal and blocks inside trigger, so the answer is queued first. It
    // polls up to 200 times at 10 ms for the dialog, then picks row 2 and presses Return.
    QTimer::singleShot(0, [] {
        QWidget* dialog = nullptr;
        for (int i = 0; i < 200 && !(dialog = QApplication::activeModalWidget()); ++i) QTest::qWait(10);
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>();
        list->setCurrentRow(2);  // the FT232R
        QTest::keyClick(list, Qt::Key_Return);
    });
    window.Ports()->ChooseAction()->trigger();
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    // The choice for port 2 is saved as the stable by-id path. frmCom resolves port 2 to that same
    // path, and the menu now shows the chosen device under COM 2.
    EXPECT_EQ(MappedPortDevice({}, 2), byId);
    port.PortNo = 2;
    EXPECT_EQ(port.DevicePath(), byId);
    EXPECT_EQ(window.PortAction(2)->text(), "COM &2  /dev/ttyUSB0  FT232R USB UART");
    EXPECT_EQ(ui.count, 0) << ui.last;
}

TEST(AdjustPortChoice, TraceRecordsTheSessionWithTheRadio) {
    ConfigHome home;
    RecordingUi ui;
    TempDir dir;
    cmcEeprom image(8192);
    MakeSignedImage(image);
    RadioSim sim({"--adjust", "--image", dir.Write("radio.hcf", JoinLines(CloneFileLines(image)))});
    ASSERT_TRUE(sim.Running());
    // Port 3 reaches the emulated radio through the KLR52M_COM3 path.
    setenv("KLR52M_COM3", sim.Path().c_str(), 1);
    frmCom port;
    AdjustApp app(port, dir.Path());
    app.SetComPort(3);
    frmMain window(app);
    window.Heartbeat()->stop();
    const std::string tracePath = dir.File("adjust.trace");
    // The trace file question is replaced by a fixed path, so turning the trace on asks nothing.
    window.Ports()->SetTracePathQuestion([tracePath] { return tracePath; });
    window.Ports()->TraceAction()->trigger();
    ASSERT_TRUE(window.Ports()->TraceAction()->isChecked()) << ui.last;

    window.Button(0)->click();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until && ui.count == 0 &&
           !(app.op.step() == 21 && app.op.DaValue(8) >= 0 && !app.seq.OpRunning())) {
        window.timSolid_Timer();
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(ui.count, 0) << ui.last;
    // Triggering the action a second time stops the trace and reports where it was written.
    window.Ports()->TraceAction()->trigger();
    EXPECT_EQ(ui.last, "The serial trace was written to " + tracePath + ".");
    window.close();
    unsetenv("KLR52M_COM3");

    const std::string trace = ReadFile(tracePath);
    // rfind from position 0 can only match at the start, so the header must open the file.
    EXPECT_EQ(trace.rfind("# KLR52M serial trace 1\n# program KLR52MADJ", 0), 0u);
    // The one-wire cable echoes what is sent, so both directions hold bytes.
    const std::string parts[] = {" open " + sim.Path() + "\n", " speed 9600 8N1\n", " TX 9600 FE ",
                                 " RX 9600 "};
    for (const std::string& part : parts) { EXPECT_NE(trace.find(part), std::string::npos) << part; }
}

}  // namespace
}  // namespace klr::test

#endif
