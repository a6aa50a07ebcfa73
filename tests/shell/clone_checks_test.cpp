// The controller's identify and read checks on clone results.
#include "shell/clone_checks.h"

#include <gtest/gtest.h>

#include "tests/support/clone_file_text.h"
#include "tests/support/overlay_fixture.h"

namespace klr {
namespace {

// Byte 0 holds the length and byte i holds 0x40 + i, so a copied block shows 0x41 at byte 1. Byte
// 35 is set only when the block is long enough to have it.
cmcBuff InfoBlock(int length, std::uint8_t byte35 = 5) {
    cmcBuff info;
    info.SetLength(length);
    for (int i = 1; i < length; ++i) info[i] = std::uint8_t(0x40 + i);
    info[0] = std::uint8_t(length);
    if (length > 35) info[35] = byte35;
    return info;
}

// The Identify check reads the model from firstWord and the block from info. A code that has
// already failed is left alone.
TEST(IdentifyCheck, AcceptsOnlyThisModelWithAWellFormedBlock) {
    struct Case {
        const char* name;
        std::int32_t model;
        cmcBuff info;
        CloneCode start;
        CloneCode expect;
    } cases[] = {
        {"good", 0x2457, InfoBlock(52), CloneCode::Success, CloneCode::Success},
        {"longer block", 0x2457, InfoBlock(60), CloneCode::Success, CloneCode::Success},
        {"other model", 0x2458, InfoBlock(52), CloneCode::Success, CloneCode::IdentifyRejected},
        {"short block", 0x2457, InfoBlock(51), CloneCode::Success, CloneCode::IdentifyRejected},
        {"length byte lies", 0x2457, InfoBlock(53), CloneCode::Success, CloneCode::IdentifyRejected},
        {"byte 35 not 5", 0x2457, InfoBlock(52, 4), CloneCode::Success, CloneCode::IncompatibleModel},
        {"failed already", 0x2458, InfoBlock(10), CloneCode::TimeOut, CloneCode::TimeOut},
    };
    // Case 4 must stay fifth in the table: its length byte claims 52 while the block holds 53
    // bytes.
    cases[4].info[0] = 52;  // says 52, holds 53
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloneResult r;
        r.kind = CloneKind::Identify;
        r.code = c.start;
        r.firstWord = c.model;
        r.info.Assign(c.info);
        std::array<std::uint8_t, kRadioInfoSize> radioInfo{};
        IdentifyCheck(r, radioInfo);
        EXPECT_EQ(r.code, c.expect);
        // The block is copied into radioInfo for Success and IncompatibleModel only. Otherwise it
        // stays zero, so byte 1 tells the two apart.
        bool kept = c.expect == CloneCode::Success || c.expect == CloneCode::IncompatibleModel;
        EXPECT_EQ(radioInfo[1], kept ? 0x41 : 0);
    }
}

TEST(ReadCheck, WantsEveryAddressAValidSignatureAndNoNewerData) {
    // The overlay supplies the GI_Sys_LockoutNewerData entry the read check looks up.
    test::OverlayFixture overlay("#GI_Sys_LockoutNewerData\n1\n#End_Of_Ovl\n");
    // A signed image plus a received bitmap with every byte 0xFF up to kImageSize / 8, one extra
    // byte left unfilled. Clearing a single bit, as 0xEF at byte 700 does, makes the read
    // incomplete.
    auto whole = [](cloneResult& r) {
        test::MakeSignedImage(r.image);
        r.received.SetLength(kImageSize / 8 + 1);
        for (int i = 0; i < kImageSize / 8; ++i) r.received[i] = 0xFF;
    };
    struct Case {
        const char* name;
        void (*spoil)(cloneResult&);
        CloneCode expect;
    } cases[] = {
        {"whole and valid", [](cloneResult&) {}, CloneCode::Success},
        {"one address missing", [](cloneResult& r) { r.received[700] = 0xEF; }, CloneCode::ReadIncomplete},
        {"no bitmap", [](cloneResult& r) { r.received.Clear(); }, CloneCode::ReadIncomplete},
        {"signature", [](cloneResult& r) { r.image.SetByte(0, 0x24); }, CloneCode::SignatureRejected},
        {"maker text", [](cloneResult& r) { r.image.SetByte(0x80, 'z'); }, CloneCode::SignatureRejected},
        {"newer data", [](cloneResult& r) { r.image.SetByte(0x112F, 3); }, CloneCode::NewerData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloneResult r;
        r.kind = CloneKind::Read;
        r.code = CloneCode::Success;
        whole(r);
        c.spoil(r);
        ReadCheck(r);
        EXPECT_EQ(r.code, c.expect);
    }
    // A result that has already failed keeps its code; ReadCheck does not overwrite it.
    cloneResult failed;
    failed.code = CloneCode::CounterError;
    ReadCheck(failed);
    EXPECT_EQ(failed.code, CloneCode::CounterError);
}

}  // namespace
}  // namespace klr
