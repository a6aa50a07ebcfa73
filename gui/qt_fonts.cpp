// The height of a cell font is in pixels, so Qt fonts are sized in pixels, never points.
#include "gui/qt_fonts.h"

#include <QFontDatabase>
#include <QHash>

#include "print/qt_text.h"

namespace klr {

namespace {

// A family that really draws every character the same width. The face a sheet names may be
// missing, and the style hint alone can land on a proportional family (font configurations
// map "monospace" to whatever is installed first), so the families are asked themselves.
QString FixedPitchFamily(const QString& wanted) {
    if (!wanted.isEmpty() && QFontDatabase::hasFamily(wanted) && QFontDatabase::isFixedPitch(wanted))
        return wanted;
    for (const char* family :
         {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Mono", "FreeMono"}) {
        const QString name = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(name) && QFontDatabase::isFixedPitch(name)) return name;
    }
    const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (QFontDatabase::isFixedPitch(system)) return system;
    for (const QString& name : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(name)) return name;
    }
    return wanted;
}

}  // namespace

QFont QtFont(const cmcFont& font) {
    QFont f(ToQString(font.face));
    f.setPixelSize(std::max(1, font.PixelHeight()));
    f.setBold(font.styles & fsBold);
    f.setItalic(font.styles & fsItalic);
    f.setUnderline(font.styles & fsUnderline);
    f.setStrikeOut(font.styles & fsStrikeOut);
    if (font.pitch == fpFixed) {
        // Fonts are made on every repaint: the font database is asked once per face.
        static QHash<QString, QString> chosen;
        const QString face = ToQString(font.face);
        auto it = chosen.find(face);
        if (it == chosen.end()) it = chosen.insert(face, FixedPitchFamily(face));
        f.setFamily(*it);
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    return f;
}

}  // namespace klr
