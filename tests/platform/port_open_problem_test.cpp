// Why a serial device did not open, in words that say what to do.
#include "platform/port_open_problem.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/temp_dir.h"

namespace klr {
namespace {

TEST(DescribePortOpenFailure, NamesTheDeviceTheCauseAndTheRemedy) {
    test::TempDir dir;
    const std::string device = dir.Write("ttyFAKE0", "");
    // The device's own group, whatever it is called here (not always dialout).
    const group* owner = ::getgrnam("daemon");
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(::chown(device.c_str(), static_cast<uid_t>(-1), owner->gr_gid), 0);
    const std::string name = owner->gr_name;
    struct Case {
        int err;
        std::string path;
        std::vector<std::string> says;
    } cases[] = {
        {EACCES,
         device,
         {device, "group '" + name + "'", "sudo usermod -aG " + name + " $USER", "log out and log in again",
          "new login"}},
        {ENOENT, dir.File("ttyUSB9"), {dir.File("ttyUSB9"), "No such file or directory", "plugged in"}},
        {EBUSY, device, {device, "in use by another program"}},
        {EIO, device, {"Cannot open " + device + ": Input/output error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const std::string text = DescribePortOpenFailure(c.path, c.err);
        for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << text;
        if (c.err != EACCES) EXPECT_EQ(text.find("usermod"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace klr
