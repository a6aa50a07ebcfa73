// The height of a cell font is in pixels, so Qt fonts are sized in pixels, never points.
#include "gui/qt_fonts.h"

#include "print/qt_text.h"

namespace klr {

QFont QtFont(const cmcFont& font) {
    QFont f(ToQString(font.face));
    f.setPixelSize(std::max(1, font.PixelHeight()));
    f.setBold(font.styles & fsBold);
    f.setItalic(font.styles & fsItalic);
    f.setUnderline(font.styles & fsUnderline);
    f.setStrikeOut(font.styles & fsStrikeOut);
    if (font.pitch == fpFixed) f.setFixedPitch(true);
    if (font.pitch == fpFixed) f.setStyleHint(QFont::Monospace);
    return f;
}

}  // namespace klr
