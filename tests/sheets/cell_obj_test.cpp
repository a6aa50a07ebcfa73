// Cells, requests and fonts: reset from the parent, deep copies, lookups up the parent chain.
#include "sheets/cell_obj.h"

#include <gtest/gtest.h>

#include "sheets/cell_capsule.h"

namespace klr {
namespace {

// Reset takes the parent's values but empties the cell's own font and popup menu. Those are then
// found through the parent instead.
TEST(CellObj, ResetCopiesTheParentButNotFontOrMenu) {
    cmcCellObj basic;
    basic.category = CT_Conv;
    basic.id = 270;
    basic.index = 4;
    basic.parameter = "p";
    basic.layout = kLayoutAutoWidth | 2;
    basic.state = kStateSelectable;
    basic.colour = 0x00FFFF;
    // font is optional; assigning a default cmcFont makes it present.
    basic.font = cmcFont{};
    basic.font->height = -20;
    basic.popupMenu = "GI_Menu";
    basic.caption = "c";

    cmcCellObj cell;
    cell.parent = &basic;
    cell.font = cmcFont{};
    cell.popupMenu = "Own";
    cell.Reset();
    EXPECT_EQ(cell.category, CT_Conv);
    EXPECT_EQ(cell.id, 270);
    EXPECT_EQ(cell.index, 4);
    EXPECT_EQ(cell.parameter, "p");
    EXPECT_EQ(cell.layout, basic.layout);
    EXPECT_TRUE(cell.Selectable());
    EXPECT_EQ(cell.colour, 0x00FFFFu);
    // The cell's own font and menu are cleared, not replaced by the parent's.
    EXPECT_FALSE(cell.font.has_value());
    EXPECT_FALSE(cell.popupMenu.has_value());
    // With no font of its own, the cell resolves its font through its parent.
    ASSERT_NE(cell.EffectiveFont(), nullptr);
    EXPECT_EQ(cell.EffectiveFont()->height, -20);
    EXPECT_EQ(cell.EffectivePopupMenu(), "GI_Menu");

    // Without a parent: defaults, category kept.
    cmcCellObj lone = basic;
    lone.parent = nullptr;
    lone.Reset();
    EXPECT_EQ(lone.id, CL_None);
    EXPECT_EQ(lone.category, CT_Conv);
    EXPECT_EQ(lone.state, 0);
    EXPECT_EQ(lone.colour, kClWindow);
    EXPECT_EQ(lone.Caption(), "");
    EXPECT_EQ(lone.EffectiveFont(), nullptr);
    EXPECT_EQ(lone.EffectivePopupMenu(), "");
}

// An empty popupMenu counts as unset, so the lookup passes over mid and reaches top. The leaf sets
// no menu at all.
TEST(CellObj, EmptyMenuNameFallsBackUpTheChain) {
    cmcCellObj top;
    top.popupMenu = "Top";
    cmcCellObj mid;
    mid.parent = &top;
    mid.popupMenu = "";
    cmcCellObj leaf;
    leaf.parent = &mid;
    EXPECT_EQ(leaf.EffectivePopupMenu(), "Top");
}

// Changing the caption and font of a afterwards must leave b as it was: the copy holds its own
// values.
TEST(CellObj, CopyIsDeep) {
    cmcCellObj a;
    a.caption = "one";
    a.font = cmcFont{};
    a.font->height = 7;
    cmcCellObj b = a;
    *a.caption = "two";
    a.font->height = 9;
    EXPECT_EQ(b.Caption(), "one");
    EXPECT_EQ(b.font->height, 7);
}

// The callback counts its calls through a captured reference. Calling the copy's callback raising
// calls to 1 shows that the copy kept a working callback.
TEST(CellCapsule, ResetClearsEveryFieldAndCopyKeepsThem) {
    cmcCellObj cell;
    cmcCellCapsule r;
    r.cell = &cell;
    r.key = RK_Paste;
    r.inText = "in";
    r.outText = "out";
    r.warning = true;
    r.markerPos = MarkerPos::AfterText;
    r.inputMode = InputMode::Pick;
    r.jump = 1;
    r.jumpIndex = 3;
    r.repeatKey = RK_Enter;
    int calls = 0;
    r.repaint = [&](const cmcCellCapsule&, int) { ++calls; };
    cmcCellCapsule copy = r;
    EXPECT_EQ(copy.inText, "in");
    EXPECT_EQ(copy.jumpIndex, 3);
    copy.repaint(copy, 1);
    EXPECT_EQ(calls, 1);
    // Reset returns every field to its default: the cell pointer becomes null and the callback
    // empty.
    r.Reset();
    EXPECT_EQ(r.cell, nullptr);
    EXPECT_EQ(r.key, 0);
    EXPECT_EQ(r.inText, "");
    EXPECT_EQ(r.outText, "");
    EXPECT_FALSE(r.warning);
    EXPECT_EQ(r.markerPos, MarkerPos::Default);
    EXPECT_EQ(r.inputMode, InputMode::Key);
    EXPECT_EQ(r.jump, 0);
    EXPECT_EQ(r.repeatKey, 0);
    EXPECT_FALSE(r.repaint);
    // These key codes must keep their numeric values.
    EXPECT_EQ(RK_Insert, 11520);
    EXPECT_EQ(RK_Delete, 11776);
    EXPECT_EQ(RK_CarryDown, 65540);
}

// The fields, separated by commas, are charset, face, colour, height, size, styles and pitch. A
// blank or unreadable field leaves the value alone. Leading blanks are trimmed, so " Mono " gives
// "Mono ". A known style list replaces the styles, while fsNone alone keeps fsItalic. A height of
// 0 is ignored.
TEST(FontSpec, FieldsApplyInOrderAndBlanksLeaveThemAlone) {
    struct Case {
        const char* spec;
        int charset;
        const char* face;
        Colour colour;
        int height;
        std::uint8_t styles;
        std::uint8_t pitch;
    } cases[] = {
        {",,,-20,,,", 1, "Base", kClWindowText, -20, fsItalic, fpDefault},
        {"SHIFTJIS_CHARSET, Mono ,clRed,,,fsBold+fsUnderline,fpFixed", 128, "Mono ", 0x0000FF, -16,
         fsBold | fsUnderline, fpFixed},
        {" OEM_CHARSET ,,nocolour,x,,fsNothing+fsStrikeOut,fpWhat", 255, "Base", kClWindowText, -16,
         fsStrikeOut, fpDefault},
        {",,,%50", 1, "Base", kClWindowText, -8, fsItalic, fpDefault},
        {",,,0,,fsNone", 1, "Base", kClWindowText, -16, fsItalic, fpDefault},
        // Size 12 points at 96 dpi is 16 pixels.
        {",,,,12", 1, "Base", kClWindowText, -16, fsItalic, fpDefault},
        {",,,,%200", 1, "Base", kClWindowText, -32, fsItalic, fpDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        cmcFont f;
        f.face = "Base";
        // Base font for each case: height -16 and italic, with charset 1 and the window text
        // colour by default.
        f.height = -16;
        f.styles = fsItalic;
        ApplyFontSpec(f, c.spec);
        EXPECT_EQ(f.charset, c.charset);
        EXPECT_EQ(f.face, c.face);
        EXPECT_EQ(f.colour, c.colour);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.styles, c.styles);
        EXPECT_EQ(f.pitch, c.pitch);
    }
}

// 50% of height 1 would round to 0, so it stays 1. From -1 the result is also 1.
TEST(FontSpec, PercentOfATinyFontNeverReachesZero) {
    cmcFont f;
    f.height = 1;
    ApplyFontSpec(f, ",,,%50,,,");
    EXPECT_EQ(f.height, 1);
    f.height = -1;
    ApplyFontSpec(f, ",,,%50,,,");
    EXPECT_EQ(f.height, 1);
}

}  // namespace
}  // namespace klr
