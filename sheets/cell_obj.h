// cmcCellObj: one cell of a sheet, one tree node or one menu item.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sheets/cell_font.h"
#include "sheets/cell_names.h"
#include "sheets/colour_names.h"

namespace klr {

// The ten counters "@ch0".."@ch9" of a sheet.
using CellCounters = std::array<int, 10>;

// Layout bits.
enum : std::uint8_t {
    kLayoutHAlignMask = 0x03,  // 0 left, 1 centred, 2 right
    kLayoutVAlignMask = 0x0C,  // 0 top, 1 centred, 2 bottom (shifted by 2)
    kLayoutAutoWidth = 0x10,
    kLayoutAutoHeight = 0x20,
    kLayoutJoined = 0x40,
    kLayoutBottomLine = 0x80,
};

// State bits. Bits 2 to 5 are Flag0..Flag3 of a definition and may be written by the handler.
enum : std::uint8_t {
    kStateSelectable = 0x01,
    kStateTail = 0x02,
    kStateChecked = 0x04,
    kStateHidden = 0x08,
    kStateDisabled = 0x10,
    kStateCaptionFromText = 0x20,
};

enum class HAlign { Left = 0, Centre = 1, Right = 2 };
enum class VAlign { Top = 0, Centre = 1, Bottom = 2 };

class cmcCellObj {
public:
    cmcCellObj() = default;
    // Deep copy (texts and font duplicated); parent and counters stay references.
    cmcCellObj(const cmcCellObj&) = default;
    cmcCellObj& operator=(const cmcCellObj&) = default;

    // Back to the defaults, then everything but font and popup menu copied from the parent.
    void Reset();
    // The cell's own font, else the nearest one up the parent chain; null when none has one.
    const cmcFont* EffectiveFont() const;
    // The cell's own non-empty menu name, else the nearest up the parent chain; "" when none.
    std::string EffectivePopupMenu() const;
    // The caption, absent reading as "".
    const std::string& Caption() const;

    bool HasId() const { return id != CL_None; }
    bool Selectable() const { return state & kStateSelectable; }
    bool Tail() const { return state & kStateTail; }
    bool Checked() const { return state & kStateChecked; }
    bool Hidden() const { return state & kStateHidden; }
    bool Disabled() const { return state & kStateDisabled; }
    bool CaptionFromText() const { return state & kStateCaptionFromText; }
    HAlign HorizontalAlign() const { return static_cast<HAlign>(layout & 0x03); }
    VAlign VerticalAlign() const { return static_cast<VAlign>((layout >> 2) & 0x03); }
    bool AutoWidth() const { return layout & kLayoutAutoWidth; }
    bool AutoHeight() const { return layout & kLayoutAutoHeight; }
    bool Joined() const { return layout & kLayoutJoined; }
    bool BottomLine() const { return layout & kLayoutBottomLine; }

    const cmcCellObj* parent = nullptr;
    CellCounters* counters = nullptr;  // only while the cell's attributes are parsed
    std::uint32_t category = CT_None;
    std::int32_t id = CL_None;
    std::int32_t index = 0;
    std::optional<std::string> parameter;
    std::int32_t imageIndex = 0;
    std::uint8_t layout = 0;
    std::uint8_t state = 0;
    Colour colour = kClWindow;
    std::optional<cmcFont> font;
    std::optional<std::string> popupMenu;
    std::optional<std::string> caption;
};

}  // namespace klr
