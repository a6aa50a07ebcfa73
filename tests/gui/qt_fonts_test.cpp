// Cell fonts in Qt: a fixed-pitch cell font draws every character the same width, whatever
// families the machine has installed and whichever face the sheet names.
#include "gui/qt_fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "tests/gui/gui_fixture.h"

namespace klr {
namespace {

TEST(QtFonts, AFixedPitchCellFontIsAFamilyThatReportsFixedPitch) {
    test::App();
    for (const char* face : {"", "Courier New", "Terminal", "DejaVu Sans"}) {
        SCOPED_TRACE(face);
        cmcFont cell;
        cell.face = face;
        cell.pitch = fpFixed;
        const QFont font = QtFont(cell);
        const QFontInfo used(font);
        EXPECT_TRUE(QFontDatabase::isFixedPitch(used.family())) << used.family().toStdString();
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")),
                  metrics.horizontalAdvance(QStringLiteral("MMMM")))
            << used.family().toStdString();
    }
}

}  // namespace
}  // namespace klr
