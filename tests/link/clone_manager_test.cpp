// The clone manager: speed preparation, progress figure, checks and the result messages.
#include "link/clone_manager.h"

#include <gtest/gtest.h>

#include "tests/link/fake_serial.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/scripted_ui.h"

namespace klr {
namespace {

// Overlay texts for the message tests. The third headline line carries the port placeholders, and
// the expected results show that only COM%d gets filled: the %s and %d after it stay as written.
// The check section supplies the lines c0 to c5 that each code picks from.
const char* kTexts =
    "#GI_Sys_AppTitle\nTitle\n"
    "#GI_Mess_CloneErr_Head\nh0\nh1\nPort COM%d failed %s "
    "%d\nh3\nh4\nh5\nh6\nh7\nh8\nh9\nh10\nh11\nh12\nh13\nh14\nh15\nh16\nh17\n"
    "#GI_Mess_CloneErr_Check\nc0\nc1\nc2\nc3\nc4\nc5\n"
    "#End_Of_Ovl\n";

// Cells are frames * 32 / expected, rounded down and capped at 32. For example, 496 * 32 / 512 =
// 31, 15 gives 0.9375 and so 0, and 600 gives 37.5, which caps to 32. With expected 0 the figure
// is full once any frame has come (3/0 gives 32) and empty with none (0/0 gives 0).
TEST(indCloneMan, ProgressFigureFillsThirtyTwoCells) {
    struct Case {
        int frames, expected, cells;
    } cases[] = {{0, 512, 0},  {496, 512, 31}, {512, 512, 32}, {504, 504, 32}, {16, 512, 1},
                 {15, 512, 0}, {600, 512, 32}, {3, 0, 32},     {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frames << "/" << c.expected);
        EXPECT_EQ(indCloneMan::FilledCells(c.frames, c.expected), c.cells);
    }
}

// Success gives an empty text. Each other code gives its own headline line, a blank line, and its
// own subset of check lines. NewerData keeps the blank line but has no checks. PortFailed also
// appends the system error text after a further blank line.
TEST(indCloneMan, MessagesJoinTheHeadlineWithTheCheckLinesOfTheirCode) {
    test::OverlayFixture overlay(kTexts);
    struct Case {
        CloneCode code;
        std::string text;
    } cases[] = {
        {CloneCode::Success, ""},
        {CloneCode::PortFailed, "Port COM7 failed %s %d\n\nc0\nc1\nc2\nc3\n\n/dev/x: no permission"},
        {CloneCode::TimeOut, "h5\n\nc0\nc1\nc2\nc3"},
        {CloneCode::WriteRefused, "h10\n\nc0\nc2\nc3"},
        {CloneCode::IdentifyRejected, "h11\n\nc0\nc1\nc2\nc3\nc4\nc5"},
        {CloneCode::IncompatibleModel, "h14\n\nc0\nc4\nc5"},
        {CloneCode::NewerData, "h16\n\n"},
        {CloneCode::WriteFailed, "h17\n\nc0\nc1\nc2\nc3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(indCloneMan::Message(c.code, 7, "/dev/x: no permission"), c.text);
    }
    // A program with its own words for the port: the headline names it, the port line is its
    // own, and a port that did not open gets no cable check-list.
    const indCloneMan::PortWords words{"/dev/ttyUSB6 (--port 7)", "- the port line", false};
    EXPECT_EQ(indCloneMan::Message(CloneCode::PortFailed, 7, "/dev/x: no permission", words),
              "Port /dev/ttyUSB6 (--port 7) failed %s %d\n\n/dev/x: no permission");
    // With the same words a time-out still gets its check-list, but the program's port line takes
    // the place of the last check line, c3.
    EXPECT_EQ(indCloneMan::Message(CloneCode::TimeOut, 7, "", words), "h5\n\nc0\nc1\nc2\n- the port line");
}

// Logs each window call by name in call order, so the test can see where the continuation ran
// relative to enabling the main window.
struct RecordingView : CloneProgressView {
    std::vector<std::string> events;
    void EnableMain(bool on) override { events.push_back(on ? "enable" : "disable"); }
    void OpenProgress() override { events.push_back("open"); }
    void CloseProgress() override { events.push_back("close"); }
};

TEST(indCloneMan, FailureIsShownThenTheWindowComesBackThenTheContinuationRuns) {
    test::OverlayFixture overlay(kTexts);
    test::ScriptedUi ui;
    ManualScheduler s;
    auto line = std::make_shared<test::FakeLine>();
    indCloneMan man(s, std::make_unique<test::FakeSerial>(line));
    // Every port number resolves to the same path, so the fake line opens whatever port the
    // settings name.
    man.Driver().Comm().SetPortLookup([](int) { return std::string("/dev/fake"); });
    man.SetSettings([] { return 2; }, [] { return true; });
    RecordingView view;
    man.SetView(&view);
    std::vector<CloneCode> codes;
    // The continuation records the result code and puts a marker into the same log as the view
    // calls, so the test can check that it runs only after the window is enabled again.
    auto next = [&](cloneResult& r) {
        codes.push_back(r.code);
        view.events.push_back("continue");
    };

    // The radio answers the identify; without an identify check that is code 11.
    line->onWrite = [&](const std::string& bytes) {
        if (bytes.find("\xEE\xEF\xE0") != std::string::npos)
            line->input += std::string("\xFE\xFE\xEF\xEE\xE1\x24\x57\x00\x00\x01\xFD", 11);
    };
    ASSERT_TRUE(man.Identify(next));
    // With the identify started and not yet finished, Read returns false and never calls next:
    // codes holds a single entry after the identify ends.
    EXPECT_FALSE(man.Read(next));
    // Advancing the manual scheduler is what runs the manager's paced steps. Nothing is read or
    // reported until then.
    s.Advance(500);
    ASSERT_EQ(codes, std::vector<CloneCode>{CloneCode::IdentifyRejected});
    EXPECT_EQ(line->configs.back().baud, 9600u);  // identify runs at normal speed
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].title, "Title");
    EXPECT_EQ(ui.Boxes()[0].icon, MsgIcon::Error);
    EXPECT_EQ(view.events, (std::vector<std::string>{"disable", "enable", "continue"}));

    // A read at high speed that gets nothing times out; the progress window opens and closes.
    view.events.clear();
    // Empty identify and read checks let the identify pass, so the read goes on to the speed
    // change and then waits for data.
    man.SetIdentifyCheck([](cloneResult&) {});
    man.SetReadCheck([](cloneResult&) {});
    ASSERT_TRUE(man.Read(next));
    // No input arrives at all, so 3000 ms is enough to reach the time-out.
    s.Advance(3000);
    ASSERT_EQ(codes.back(), CloneCode::TimeOut);
    // The speed-change command goes out while the line is still set to 9600. Only the
    // reconfiguration after it switches to 38400.
    EXPECT_EQ(line->configs[line->configs.size() - 2].baud, 9600u);  // speed change sent at 9600
    EXPECT_EQ(line->configs.back().baud, 38400u);
    // The written stream must hold a run of 48 0xFE bytes directly followed by the given frame.
    EXPECT_NE(line->written.find(std::string(48, '\xFE') + "\xFE\xFE\xEE\xEF\xE2"), std::string::npos);
    EXPECT_EQ(view.events, (std::vector<std::string>{"disable", "open", "close", "enable", "continue"}));
    EXPECT_EQ(ui.Boxes().back().text.substr(0, 2), "h5");
}

}  // namespace
}  // namespace klr
