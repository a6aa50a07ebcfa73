// cmcFont: the font of a cell, title or sheet, and the font setting that changes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheets/colour_names.h"

namespace klr {

enum FontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum FontPitch : std::uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

struct cmcFont {
    int charset = 1;  // DEFAULT_CHARSET
    std::string face = "DejaVu Sans";
    Colour colour = kClWindowText;
    // Pixels as the platform's fonts take them: negative = character height, positive = cell
    // height. Size in points follows from it at 96 dots per inch.
    int height = -12;
    std::uint8_t styles = 0;
    std::uint8_t pitch = fpDefault;

    int Size() const;
    void SetSize(int points);
    // Height in pixels of one line, whatever the sign convention.
    int PixelHeight() const { return height < 0 ? -height : height; }

    bool operator==(const cmcFont&) const = default;
};

// Applies up to seven fields "charset,face,colour,height,size,styles,pitch"; empty or
// unrecognised fields leave their property unchanged.
void ApplyFontSpec(cmcFont& font, std::string_view fields);

}  // namespace klr
