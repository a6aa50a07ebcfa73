// The state the cell handler shares with the controller: start values and the clipboard.
#include "model/app_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace klr {
namespace {

// Both images start at kImageSize and equal a freshly built cmcEeprom of that size. The clipboard
// starts with no kind.
TEST(AppState, StartValues) {
    indAppState s;
    EXPECT_EQ(s.ModelType, kModelMpt);
    EXPECT_EQ(s.PrefixDisplayMode, 1);
    EXPECT_FALSE(s.MakerMode);
    EXPECT_EQ(s.MainImage.Size(), kImageSize);
    EXPECT_EQ(s.TemplateImage.Size(), kImageSize);
    EXPECT_TRUE(s.MainImage.Equals(cmcEeprom(kImageSize)));
    EXPECT_EQ(s.ClipKind(), kClipNone);
}

TEST(AppState, EmptyClipboardPastesNothing) {
    indAppState s;
    for (int kind : {kClipNone, 0, kClipConvChannel, kClipUserChar}) {
        // Every kind tried, including kClipNone and 0, and every length tried, including 0, is
        // refused.
        for (int length : {0, 22, 64}) { EXPECT_FALSE(s.CanPaste(kind, length)) << kind << "/" << length; }
    }
    std::uint8_t dst = 0x5A;
    EXPECT_FALSE(s.GetClip(kClipNone, &dst, 0));
    // A failed GetClip leaves the destination untouched.
    EXPECT_EQ(dst, 0x5A);
}

// CanPaste needs the stored kind and exactly the stored length: 63 bytes for a 64-byte channel is
// refused. The source bytes are i + 1, so the first and last copied bytes read 1 and 64.
TEST(AppState, ClipboardNeedsKindAndLength) {
    indAppState s;
    std::vector<std::uint8_t> channel(64);
    for (int i = 0; i < 64; ++i) channel[i] = static_cast<std::uint8_t>(i + 1);
    s.SetClip(kClipConvChannel, channel.data(), 64);
    channel[0] = 0xEE;  // the clipboard holds its own copy
    EXPECT_TRUE(s.CanPaste(kClipConvChannel, 64));
    EXPECT_FALSE(s.CanPaste(kClipUserChar, 22));
    EXPECT_FALSE(s.CanPaste(kClipConvChannel, 63));

    std::vector<std::uint8_t> out(64, 0);
    EXPECT_FALSE(s.GetClip(kClipUserChar, out.data(), 22));
    // A GetClip with the wrong kind writes nothing, so out[0] keeps its 0.
    EXPECT_EQ(out[0], 0);
    ASSERT_TRUE(s.GetClip(kClipConvChannel, out.data(), 64));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[63], 64);

    // A later copy replaces the first even when its kind differs.
    std::vector<std::uint8_t> glyph(22, 0x7F);
    s.SetClip(kClipUserChar, glyph.data(), 22);
    EXPECT_FALSE(s.CanPaste(kClipConvChannel, 64));
    EXPECT_TRUE(s.CanPaste(kClipUserChar, 22));
    ASSERT_TRUE(s.GetClip(kClipUserChar, out.data(), 22));
    EXPECT_EQ(out[21], 0x7F);
}

// The overrides are reached through a base reference, in call order. The base versions are called
// as well to show they can be called on a plain state.
TEST(AppState, NoticesReachADerivedController) {
    struct Controller : indAppState {
        std::vector<int> calls;
        void ScheduleWarningCheck() override { calls.push_back(1); }
        void UpdateModified() override { calls.push_back(2); }
    } c;
    indAppState& handlerView = c;
    handlerView.ScheduleWarningCheck();
    handlerView.UpdateModified();
    EXPECT_EQ(c.calls, (std::vector<int>{1, 2}));
    indAppState plain;
    plain.ScheduleWarningCheck();  // nothing to notify yet: must simply return
    plain.UpdateModified();
}

}  // namespace
}  // namespace klr
