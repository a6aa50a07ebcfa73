// The error report: first matching condition decides, exact texts.
#include "adjust/clone_err.h"

#include <gtest/gtest.h>

#include "adjust/adjust_app.h"
#include "adjust/com_form.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

// Most reports end with this list. Write refused and "no error at all" leave out the COM port
// line, and version has no list.
const std::string kChecks =
    "Check the following:\r\n- The COM port settings.\r\n- Cloning cable connections.\r\n"
    "- Transceiver power is ON.\r\n";

// Each row gives the port-cannot-open flag, the overflow flag, the port number, the driver error,
// the sequence error, then the cause and the device. The first row shows that the first flag
// outranks both overflow and a driver error. The second shows that overflow outranks NoAnswer. The
// sequence error decides only when the driver error is None.
TEST(CloneErr, Texts) {
    struct Row {
        const char* name;
        CloneErrState state;
        std::string text;
    } rows[] = {
        {"port cannot open wins",
         {true, true, 3, HcfDrvError::NoEcho, HcfSeqError::Driver, {}, {}},
         "Cannot access COM3.\r\n\r\n" + kChecks},
        {"overflow",
         {false, true, 1, HcfDrvError::NoAnswer, HcfSeqError::None, {}, {}},
         "COM buffer overflow.\r\n\r\n" + kChecks},
        {"no echo",
         {false, false, 1, HcfDrvError::NoEcho, HcfSeqError::Driver, {}, {}},
         "Cannot access COM port\r\n\r\n" + kChecks},
        {"no answer",
         {false, false, 1, HcfDrvError::NoAnswer, HcfSeqError::Driver, {}, {}},
         "No answer from transceiver.\r\n\r\n" + kChecks},
        {"illegal data",
         {false, false, 1, HcfDrvError::IllegalData, HcfSeqError::None, {}, {}},
         "Illegal data.\r\n\r\n" + kChecks},
        {"counter",
         {false, false, 1, HcfDrvError::DataCounter, HcfSeqError::None, {}, {}},
         "Data counter error.\r\n\r\n" + kChecks},
        {"overflow of the image",
         {false, false, 1, HcfDrvError::DataOverflow, HcfSeqError::None, {}, {}},
         "Data overflow.\r\n\r\n" + kChecks},
        {"write refused",
         {false, false, 1, HcfDrvError::WriteRefused, HcfSeqError::None, {}, {}},
         "Cannot write cloning data.\r\n\r\nCheck the following:\r\n- Cloning cable connections.\r\n- "
         "Transceiver power is ON.\r\n"},
        {"send refused",
         {false, false, 1, HcfDrvError::SendRefused, HcfSeqError::None, {}, {}},
         "Cannot Clone.\r\n\r\n" + kChecks},
        {"send refused names the device and the cause",
         {false, false, 2, HcfDrvError::SendRefused, HcfSeqError::None, "/dev/ttyUSB1 hung up.",
          "/dev/ttyUSB1"},
         "Cannot Clone.\r\n\r\n" + kChecks + "\r\nCOM2 is /dev/ttyUSB1.\r\n/dev/ttyUSB1 hung up.\r\n"},
        {"no error at all",
         {false, false, 1, HcfDrvError::None, HcfSeqError::None, {}, {}},
         "Communication failed.\r\n\r\nCheck the following:\r\n- Cloning cable connections.\r\n- Transceiver "
         "power is ON.\r\n"},
        {"model word",
         {false, false, 1, HcfDrvError::None, HcfSeqError::ModelWord, {}, {}},
         "Cannot Clone.\r\n\r\n" + kChecks},
        {"version",
         {false, false, 1, HcfDrvError::None, HcfSeqError::Version, {}, {}},
         "Version number does not match\r\nfor this transceiver.\r\n"},
        {"incompatible",
         {false, false, 1, HcfDrvError::None, HcfSeqError::Incompatible, {}, {}},
         "Connected transceiver is not compatible model.\r\n\r\nCheck the following:\r\n"
         "- Appropriate cloning software for the transceiver is being used.\r\n- The revision number of the "
         "transceiver.\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The whole text must match exactly, line breaks included.
        EXPECT_EQ(CloneErrText(r.state), r.text);
    }
    // A literal backslash-n becomes CRLF.
    EXPECT_EQ(ExpandLineBreaks("a\\nb"), "a\r\nb");
}

// A cable that gives nothing back: "Connect" ends one second later in the report, the port is
// closed again and the console is back at rest.
TEST(CloneErr, MissingEchoIsReportedAsCannotAccessPort) {
    // Time moves only through clock.Advance, so the one-second limit is reached tick by tick.
    ManualClock clock;
    RecordingUi ui;
    TempDir dir;
    FakePort port;
    // The fake port never echoes what is sent, so the echo wait can only time out.
    port.echo = false;
    AdjustApp app(port, dir.Path());
    app.op.RigOpFunc_ClickCmd00(0);
    // Up to five ticks are allowed for the first frame to reach the port.
    for (int i = 0; i < 5 && port.tx.empty(); ++i) app.timSolid_Timer();
    ASSERT_FALSE(port.tx.empty());
    // Nineteen ticks of 50 ms add up to 950 ms: the port is still open and nothing has been
    // reported yet.
    for (int i = 0; i < 19; ++i) {
        clock.Advance(50);
        app.timSolid_Timer();
    }
    EXPECT_TRUE(port.open);
    EXPECT_EQ(ui.count, 0);
    // The twentieth tick reaches 1000 ms and gives exactly one report.
    clock.Advance(50);
    app.timSolid_Timer();
    ASSERT_EQ(ui.count, 1);
    EXPECT_EQ(ui.title, "KL-R52M(MPT)ADJ Rev.1.0");
    EXPECT_EQ(ui.icon, MsgIcon::Error);
    EXPECT_EQ(ui.last, "Cannot access COM port\r\n\r\n" + kChecks);
    EXPECT_FALSE(port.open);
    // Step 0 means the console is back at rest. One more tick below must not report again.
    EXPECT_EQ(app.op.step(), 0);
    app.timSolid_Timer();
    EXPECT_EQ(ui.count, 1);
}

TEST(CloneErr, PortThatCannotOpenIsNamed) {
    RecordingUi ui;
    TempDir dir;
    FakePort port;
    port.openFails = true;
    AdjustApp app(port, dir.Path());
    app.SetComPort(4);
    app.op.RigOpFunc_ClickCmd00(0);
    // Failing to open is reported on the very first tick.
    app.timSolid_Timer();
    ASSERT_EQ(ui.count, 1);
    // "Cannot access COM4." is 19 characters, and the \r makes 20, so the port number shows
    // through.
    EXPECT_EQ(ui.last.substr(0, 20), "Cannot access COM4.\r");
}

// A device that is not there is told in the window's terms (its Port menu), never with the
// command line's options.
TEST(CloneErr, MissingDeviceIsToldInTheWindowsTerms) {
    RecordingUi ui;
    TempDir dir;
    const std::string device = dir.File("ttyUSB9");
    // COM4 maps to a path in the temp folder that was never created. The real frmCom is used here,
    // not the fake.
    setenv("KLR52M_COM4", device.c_str(), 1);
    frmCom port;
    AdjustApp app(port, dir.Path());
    app.SetComPort(4);
    app.op.RigOpFunc_ClickCmd00(0);
    app.timSolid_Timer();
    // The variable is removed right after the tick so that it cannot reach other tests.
    unsetenv("KLR52M_COM4");
    ASSERT_EQ(ui.count, 1);
    // rfind at position 0 checks only that the report starts with this text.
    EXPECT_EQ(ui.last.rfind("Cannot access COM4.\r\n\r\n" + kChecks + "\r\nThere is no serial device " +
                                device + ". Check that the cable is plugged in.",
                            0),
              0u)
        << ui.last;
    // Command-line option names must not appear in the report.
    EXPECT_EQ(ui.last.find("--device"), std::string::npos) << ui.last;
}

}  // namespace
}  // namespace klr::test
