// System colours map onto the palette roles that play the same part.
#include "gui/qt_colours.h"

#include <QApplication>
#include <QPalette>

namespace klr {

// Plain colours are stored as 0x00BBGGRR, red in the low byte, so 0x00FF8000 gives red 0x00, green
// 0x80 and blue 0xFF; only system colours go through the palette.
QColor QtColour(Colour colour) {
    if (!IsSystemColour(colour)) {
        return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                      static_cast<int>((colour >> 16) & 0xFF));
    }
    // The palette is read on every call, so a palette change made while the program runs shows up
    // at the next repaint without any cache to reset.
    const QPalette palette = QApplication::palette();
    // For a system colour the low byte selects the entry, and several entries share one palette
    // role where they serve alike.
    switch (colour & 0xFF) {
    case 0x01: return palette.color(QPalette::Dark);                            // clBackground
    case 0x02: return palette.color(QPalette::Highlight);                       // clActiveCaption
    case 0x03: return palette.color(QPalette::Mid);                             // clInactiveCaption
    case 0x04: return palette.color(QPalette::Window);                          // clMenu
    case 0x05: return palette.color(QPalette::Base);                            // clWindow
    case 0x06: return palette.color(QPalette::Shadow);                          // clWindowFrame
    case 0x07: return palette.color(QPalette::WindowText);                      // clMenuText
    case 0x08: return palette.color(QPalette::Text);                            // clWindowText
    case 0x09: return palette.color(QPalette::HighlightedText);                 // clCaptionText
    case 0x0A: return palette.color(QPalette::Mid);                             // clActiveBorder
    case 0x0B: return palette.color(QPalette::Midlight);                        // clInactiveBorder
    case 0x0C: return palette.color(QPalette::Dark);                            // clAppWorkSpace
    case 0x0D: return palette.color(QPalette::Highlight);                       // clHighlight
    case 0x0E: return palette.color(QPalette::HighlightedText);                 // clHighlightText
    case 0x0F: return palette.color(QPalette::Button);                          // clBtnFace
    case 0x10: return palette.color(QPalette::Dark);                            // clBtnShadow
    // Grey text and inactive caption text take the Disabled colour group; every other case reads
    // the current group.
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);        // clGrayText
    case 0x12: return palette.color(QPalette::ButtonText);                      // clBtnText
    case 0x13: return palette.color(QPalette::Disabled, QPalette::WindowText);  // clInactiveCaptionText
    case 0x14: return palette.color(QPalette::Light);                           // clBtnHighlight
    // Low bytes outside the listed cases fall back to the window background rather than failing.
    default: return palette.color(QPalette::Base);
    }
}

}  // namespace klr
