// klr52m-cli ports, run as a program on this machine: the list agrees with the discovery, in
// both forms, and the finder gives up after its time-out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/serial_port_list.h"
#include "tests/support/radio_sim.h"

namespace klr {
namespace {

using test::RunProgram;

TEST(CliPorts, ListsWhatDiscoveryFindsAsTableAndJson) {
    // The test runs the same discovery as the program, in this process, and assumes no port
    // appears or disappears between the two listings.
    std::unique_ptr<SerialSystem> system = MakeSystemSerialSystem();
    const std::vector<SerialPortInfo> ports = ListSerialPorts(*system);

    auto json = RunProgram("klr52m-cli", {"ports", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json list = nlohmann::json::parse(json.out);
    ASSERT_TRUE(list.is_array());
    // The JSON list must be in the same order as the discovery, since the entries are compared
    // index by index.
    ASSERT_EQ(list.size(), ports.size()) << json.out;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        EXPECT_EQ(list[i]["device"], ports[i].path);
        EXPECT_EQ(list[i]["stable_name"], ports[i].byId);
        EXPECT_EQ(list[i]["name"], ports[i].FriendlyName());
        EXPECT_EQ(list[i]["accessible"], ports[i].accessible);
    }

    auto table = RunProgram("klr52m-cli", {"ports"});
    ASSERT_EQ(table.status, 0) << table.err;
    if (ports.empty()) {
        EXPECT_EQ(table.out, "No serial device is connected to this computer.\n");
    } else {
        // rfind with a start of 0 checks that the table begins with its header line.
        EXPECT_EQ(table.out.rfind("PORT  DEVICE", 0), 0u) << table.out;
        for (const SerialPortInfo& p : ports)
            EXPECT_NE(table.out.find(p.path), std::string::npos) << table.out;
    }
}

TEST(CliPorts, FinderGivesUpAfterItsTimeOutAndOptionsAreChecked) {
    // Nothing is unplugged or plugged in during the test, so the finder waits one second, ends
    // with status 1 and reports that nothing was changed.
    auto find = RunProgram("klr52m-cli", {"ports", "--find", "--timeout", "1"});
    EXPECT_EQ(find.status, 1);
    EXPECT_NE(find.err.find("Unplug the cable"), std::string::npos) << find.err;
    EXPECT_NE(find.err.find("No cable was unplugged or plugged in. Nothing was changed."), std::string::npos)
        << find.err;

    // Each of these option sets must be refused as a usage error with status 64: a zero time-out,
    // --map 100, and the option --colour.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"ports", "--timeout", "0"}, {"ports", "--map", "100"}, {"ports", "--colour"}}) {
        auto run = RunProgram("klr52m-cli", args);
        EXPECT_EQ(run.status, 64) << args.back();
    }
}

}  // namespace
}  // namespace klr
