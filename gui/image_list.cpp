// The pictures of the two image lists, in the order their users address them: the files in the
// data folder (rendered from data/icons), or drawn stand-ins where a file is missing.
#include "gui/image_list.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

#include "platform/exe_path.h"

namespace klr {

namespace {

// Side length in device-independent pixels of every drawn picture, and the size asked of the
// desktop theme.
constexpr int kSize = 16;

// The installation's picture of that name, at twice the size on a high-density screen; the
// drawn one when it is missing.
QPixmap Installed(const char* name, QPixmap drawn) {
    QPixmap p = InstalledImage(name, qApp->devicePixelRatio());
    // A null pixmap means neither file loaded, and the drawn picture is used instead.
    return p.isNull() ? drawn : p;
}

// The desktop theme's picture where one fits and the desktop has a theme of its own.
QPixmap Themed(const char* themeName, QPixmap own) {
    const QString theme = QIcon::themeName();
    // An empty theme name or "hicolor" counts as no theme of the desktop's own, so the program's
    // picture stays; so does a theme without an icon of that name.
    if (theme.isEmpty() || theme == "hicolor" || !QIcon::hasThemeIcon(themeName)) return own;
    // A 16×16 logical size at ratio 2 yields a 32×32 device-pixel image that still draws at 16×16.
    QPixmap p = QIcon::fromTheme(themeName).pixmap(QSize(kSize, kSize), qApp->devicePixelRatio());
    return p.isNull() ? own : p;
}

QPixmap Blank() {
    QPixmap p(kSize, kSize);
    // The drawing functions start from this fully transparent canvas, so only their strokes show.
    p.fill(Qt::transparent);
    return p;
}

QPixmap Rig() {
    QPixmap p = Blank();
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(QColor(60, 60, 70));
    g.drawRect(4, 4, 7, 11);
    g.drawLine(6, 4, 6, 0);
    g.setBrush(QColor(150, 200, 150));
    g.drawRect(5, 6, 5, 3);
    return p;
}

QPixmap Folder() {
    QPixmap p = Blank();
    QPainter g(&p);
    g.setPen(QColor(120, 90, 0));
    g.setBrush(QColor(240, 200, 80));
    g.drawRect(1, 4, 14, 10);
    g.drawRect(1, 2, 6, 2);
    return p;
}

QPixmap Note(QColor fold) {
    QPixmap p = Blank();
    QPainter g(&p);
    g.setPen(Qt::darkGray);
    g.setBrush(Qt::white);
    g.drawRect(3, 1, 10, 14);
    g.setPen(fold);
    // Lines at y = 4, 7 and 10; the next step, 13, is past 12, so there are three.
    for (int y = 4; y <= 12; y += 3) g.drawLine(5, y, 11, y);
    return p;
}

// A red triangle with an exclamation mark in one corner of the image.
QPixmap Warning(bool bottomRight) {
    QPixmap p = Blank();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The triangle spans 0.5 to 8.5; an offset of 7 moves it to 7.5 to 15.5, the bottom-right
    // corner, still inside the 16-pixel image.
    const int o = bottomRight ? 7 : 0;
    QPainterPath tri;
    // Half-pixel coordinates put the antialiased edges on pixel centres.
    tri.moveTo(o + 4.5, o + 0.5);
    tri.lineTo(o + 8.5, o + 8.5);
    tri.lineTo(o + 0.5, o + 8.5);
    tri.closeSubpath();
    g.fillPath(tri, QColor(220, 30, 30));
    g.setPen(QPen(Qt::white, 1.2));
    g.drawLine(QPointF(o + 4.5, o + 3), QPointF(o + 4.5, o + 6));
    g.drawPoint(QPointF(o + 4.5, o + 7.5));
    return p;
}

// A toolbar picture: a coloured plate with a short label.
QPixmap Labelled(QColor plate, const char* label) {
    QPixmap p = Blank();
    QPainter g(&p);
    // The border is a darker shade of the plate colour.
    g.setPen(plate.darker(160));
    g.setBrush(plate);
    g.drawRoundedRect(1, 1, 14, 14, 3, 3);
    QFont f;
    f.setPixelSize(8);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    // The label is centred on the whole 16×16 image, not only on the plate.
    g.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromLatin1(label));
    return p;
}

}  // namespace

QPixmap InstalledImage(const std::string& name, qreal devicePixelRatio) {
    QPixmap p;
    // The @2x file is tried only above ratio 1; when it loads it is always marked as ratio 2, so
    // at ratio 1.5 Qt scales it down.
    if (devicePixelRatio > 1 && p.load(QString::fromStdString(DataFolder() + name + "@2x.png"))) {
        p.setDevicePixelRatio(2);
        return p;
    }
    // Reached at ratio 1 or when no @2x file loaded; a failed load leaves the pixmap null.
    p.load(QString::fromStdString(DataFolder() + name + ".png"));
    return p;
}

const QPixmap& cuiImageList::Image(int index) const {
    // A static empty pixmap lets an out-of-range index still return a reference that stays valid.
    static const QPixmap none;
    if (index < 0 || index >= Count()) return none;
    return images_[static_cast<size_t>(index)];
}

void cuiImageList::Add(QPixmap image) {
    // The logical width counts, so a 32-pixel @2x image marked as ratio 2 adds 16, and the list's
    // width is that of its widest image.
    width_ = std::max(width_, qRound(image.deviceIndependentSize().width()));
    images_.push_back(std::move(image));
}

const cuiImageList& cuiImageList::Tree() {
    // Built once, on the first call; later calls return the same list.
    static const cuiImageList list = [] {
        cuiImageList l;
        // The order of these calls fixes the indices: 0 rig, 1 folder, 2 and 3 notes, 4 and 5
        // warnings, so kWarning is the bottom-right warning.
        l.Add(Installed("imgIcon_Tree_Rig", Rig()));
        l.Add(Installed("imgIcon_Tree_Folder01", Folder()));
        l.Add(Installed("imgIcon_Tree_Note01", Note(QColor(80, 120, 200))));
        l.Add(Installed("imgIcon_Tree_Note02", Note(QColor(80, 170, 80))));
        l.Add(Installed("imgIcon_Tree_Warn_LT", Warning(false)));
        l.Add(Installed("imgIcon_Tree_Warn_RB", Warning(true)));
        return l;
    }();
    return list;
}

const cuiImageList& cuiImageList::ToolBar() {
    static const cuiImageList list = [] {
        cuiImageList l;
        const QColor file(70, 110, 170);
        const QColor port(90, 90, 90);
        const QColor clone(40, 140, 80);
        const QColor pcg(150, 80, 150);
        const QColor edit(170, 120, 40);
        // Entry i of labels, plates, names and themed together describe toolbar picture i; each
        // array has 15 entries.
        const char* labels[] = {"N", "O", "S", "1", "2", "3", "4", "R", "W", "i", "P", "F", "=", "<", ">"};
        const QColor plates[] = {file,  file,  file, port, port, port, port, clone,
                                 clone, clone, pcg,  pcg,  pcg,  edit, edit};
        const char* names[] = {"imgIcon_Bar_File_New",   "imgIcon_Bar_File_Open",  "imgIcon_Bar_File_Save",
                               "imgIcon_Bar_Com1",       "imgIcon_Bar_Com2",       "imgIcon_Bar_Com3",
                               "imgIcon_Bar_Com4",       "imgIcon_Bar_Clone_Read", "imgIcon_Bar_Clone_Write",
                               "imgIcon_Bar_Clone_Info", "imgIcon_Bar_Pcg_Pen",    "imgIcon_Bar_Pcg_Fill",
                               "imgIcon_Bar_Pcg_Slider", "imgIcon_Bar_Edit_Undo",  "imgIcon_Bar_Edit_Redo"};
        // Freedesktop names for the pictures a theme has.
        const char* themed[] = {"document-new",
                                "document-open",
                                "document-save",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "dialog-information",
                                "",
                                "",
                                "",
                                "edit-undo",
                                "edit-redo"};
        // 15 is the length of each of the four arrays above.
        for (int i = 0; i < 15; ++i) {
            QPixmap own = Installed(names[i], Labelled(plates[i], labels[i]));
            // An empty theme name skips the theme, so picture i comes from the theme first, then
            // the installed file, then the drawn plate.
            l.Add(*themed[i] ? Themed(themed[i], own) : own);
        }
        return l;
    }();
    return list;
}

}  // namespace klr
