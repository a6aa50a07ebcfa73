// A/D and D/A readings as the technician sees them.
#include "adjust/monitor_blocks.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

TEST(MonitorBlocks, Conversions) {
    struct Row {
        MonitorBlock block;
        int line, v;
        const char* text;
    } rows[] = {
        {MonitorBlock::AD, 0, 255, " 10.00V"},
        {MonitorBlock::AD, 0, 128, "  5.02V"},
        {MonitorBlock::AD, 1, 0, "  *Error"},
        {MonitorBlock::AD, 1, 255, "  *Error"},
        {MonitorBlock::AD, 1, 128, "  9.27'C"},
        {MonitorBlock::AD, 2, 51, "  1.00V"},
        {MonitorBlock::AD, 4, 175, "  3.43V(Dry Battery)"},
        {MonitorBlock::AD, 4, 174, "  3.41V(Li-ion)"},
        {MonitorBlock::AD, 4, 83, "  1.63V(Li-ion)"},
        {MonitorBlock::AD, 4, 82, "  1.61V(Ni-Cd,Ni-MH)"},
        {MonitorBlock::DA, 0, 255, "  5.00V"},
        {MonitorBlock::DA, 5, 128, " 50.20%"},
        {MonitorBlock::DA, 8, 255, "100.00%"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(MonitorLabel(r.block, r.line)) + " " + std::to_string(r.v));
        EXPECT_EQ(MonitorValue(r.block, r.line, r.v), r.text);
    }
}

TEST(MonitorBlocks, LinesShowChannelHexLabelAndValue) {
    EXPECT_EQ(MonitorLine(MonitorBlock::AD, 3, 0x80), "  4:80h:SD   :  2.51V");
    EXPECT_EQ(MonitorLine(MonitorBlock::DA, 0, -1), " 16:??h:BPF T1 :    ???");
}

// The answer must repeat both given words and the 03 byte, followed by two hex digits of either
// case. A different second word, a missing digit or a non-hex digit gives -1.
TEST(MonitorBlocks, ReadingAnswerMustRepeatWordsAndSubCommand) {
    const std::vector<std::uint8_t> ok = {0x24, 0x57, 0x01, 0x00, 0x03, 'a', '5'};
    EXPECT_EQ(ParseReading("2457", "0100", ok), 0xA5);
    EXPECT_EQ(ParseReading("2457", "0203", ok), -1);
    EXPECT_EQ(ParseReading("2457", "0100", {0x24, 0x57, 0x01, 0x00, 0x03, 'A'}), -1);
    EXPECT_EQ(ParseReading("2457", "0100", {0x24, 0x57, 0x01, 0x00, 0x03, 'A', 'X'}), -1);
}

}  // namespace
}  // namespace klr
