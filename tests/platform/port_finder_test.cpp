// The unplug-and-replug finder against simulated device events.
#include "platform/port_finder.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/serial_fixture.h"

namespace klr {
namespace {

using Stage = PortFinder::Stage;

// Each case changes the fixture before the finder is made, then steps it in 250 ms slices, at most
// 20 times, while it is still waiting. The finder's limit is 1000 ms, so a case either finds the
// expected path or times out with an empty one.
TEST(PortFinder, NamesTheDeviceThatCameBack) {
    struct Case {
        const char* name;
        std::function<void(test::FixtureSerialSystem&)> script;
        Stage end;
        const char* found;
    };
    // A record with only a device node and no USB details, standing for a virtual console, must
    // not be taken as the cable even when it appears right after an unplug.
    const TtyRecord virtualConsole{"/dev/tty63", "", "", "", "", "", "", {}};
    const Case cases[] = {
        {"unplugged and plugged in again",
         [](test::FixtureSerialSystem& m) {
             m.Unplug("/dev/ttyUSB0");
             m.Plug(test::Ft232rAdapter());
         },
         Stage::Found, "/dev/ttyUSB0"},
        {"back under another name",
         [](test::FixtureSerialSystem& m) {
             m.Unplug("/dev/ttyUSB0");
             m.Plug(test::Ft232rAdapter("/dev/ttyUSB3"));
         },
         Stage::Found, "/dev/ttyUSB3"},
        {"not plugged in at the start",
         [](test::FixtureSerialSystem& m) { m.Plug(test::Ft232rAdapter("/dev/ttyUSB5")); }, Stage::Found,
         "/dev/ttyUSB5"},
        {"virtual consoles are no cable",
         [&](test::FixtureSerialSystem& m) {
             m.Unplug("/dev/tty10");
             m.Plug(virtualConsole);
         },
         Stage::TimedOut, ""},
        {"unplugged and never back", [](test::FixtureSerialSystem& m) { m.Unplug("/dev/ttyUSB10"); },
         Stage::TimedOut, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FixtureSerialSystem machine = test::FiveSerialPorts();
        c.script(machine);
        PortFinder finder(machine, 1000);
        // Making the finder must start watching the fixture for device events.
        EXPECT_TRUE(machine.watching);
        Stage stage = finder.Current();
        for (int i = 0; i < 20 && (stage == Stage::WaitUnplug || stage == Stage::WaitPlug); ++i) {
            stage = finder.Step(250);
        }
        EXPECT_EQ(stage, c.end);
        EXPECT_EQ(finder.Found().path, c.found);
        // Timed-out cases must have waited exactly the 1000 ms limit in total, four 250 ms steps,
        // not more.
        if (c.end == Stage::TimedOut) { EXPECT_EQ(machine.waitedMs, 1000); }
    }
}

// One step sees the unplug and moves to WaitPlug, the next sees the plug and ends in Found. Each
// stage has its own prompt, and the found device has a by-id stable name.
TEST(PortFinder, TellsTheUserEachStepAndStopsOnCancel) {
    test::FixtureSerialSystem machine = test::FiveSerialPorts();
    machine.Unplug("/dev/ttyUSB0");
    machine.Plug(test::Ft232rAdapter());
    PortFinder finder(machine);
    EXPECT_NE(finder.Prompt().find("Unplug the cable"), std::string::npos);
    EXPECT_EQ(finder.Step(100), Stage::WaitPlug);
    EXPECT_EQ(finder.Prompt(), "The cable was at /dev/ttyUSB0. Plug it in again now.");
    EXPECT_EQ(finder.Step(100), Stage::Found);
    EXPECT_EQ(finder.Prompt(), "Your cable is /dev/ttyUSB0 (FT232R USB UART).");
    EXPECT_EQ(StableName(finder.Found()), "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");

    // Cancel before any step makes the next step return Cancelled rather than keep waiting.
    PortFinder cancelled(machine);
    cancelled.Cancel();
    EXPECT_EQ(cancelled.Step(100), Stage::Cancelled);
    EXPECT_NE(cancelled.Prompt().find("cancelled"), std::string::npos);
}

// Without event watching, each step compares the device list with the one before. A step with no
// change stays in WaitUnplug, a removed node counts as the unplug, and a newly added node is the
// cable found.
TEST(PortFinder, ComparesTheDeviceListWhereNoEventsCome) {
    test::FixtureSerialSystem machine = test::FiveSerialPorts();
    machine.canWatch = false;
    PortFinder finder(machine, 1000);
    EXPECT_EQ(finder.Step(0), Stage::WaitUnplug);
    std::erase_if(machine.devices, [](const TtyRecord& r) { return r.devnode == "/dev/ttyUSB10"; });
    EXPECT_EQ(finder.Step(0), Stage::WaitPlug);
    machine.devices.push_back(test::Ft232rAdapter("/dev/ttyUSB11"));
    EXPECT_EQ(finder.Step(0), Stage::Found);
    EXPECT_EQ(finder.Found().path, "/dev/ttyUSB11");
}

}  // namespace
}  // namespace klr
