// Sheets drawn on a paged Qt device (a printer or a PDF writer). Fonts are sized in the device's
// own pixels and measured on the device itself, so the fitting passes see the widths the page gets.
#include "print/paged_device.h"

#include <algorithm>

#include "print/qt_text.h"

namespace klr {

namespace {

// On paper only plain colours matter; system colours take their usual light-theme values.
QColor PaperColour(Colour c) {
    // System colours get fixed light values: window and highlighted text white, and any unlisted
    // system colour black.
    if (IsSystemColour(c)) {
        switch (c) {
        case kClWindow:
        case kClHighlightText: return Qt::white;
        case kClBtnFace: return QColor(0xF0, 0xF0, 0xF0);
        case kClGrayText: return QColor(0x6D, 0x6D, 0x6D);
        default: return Qt::black;
        }
    }
    // A plain colour holds red in the lowest byte, then green, then blue; 0x0000FF gives pure red.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QFont PrinterFont(const cmcFont& font, QPaintDevice* device) {
    QFont f(ToQString(font.face));
    // Clamped to at least 1, because setPixelSize needs a positive size.
    f.setPixelSize(std::max(1, font.PixelHeight()));
    f.setBold(font.styles & fsBold);
    f.setItalic(font.styles & fsItalic);
    f.setUnderline(font.styles & fsUnderline);
    f.setStrikeOut(font.styles & fsStrikeOut);
    if (font.pitch == fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    // Binds the font to the device, so its metrics use the printer's resolution instead of the
    // screen's.
    return QFont(f, device);
}

}  // namespace

const PrinterTextMetrics::Entry& PrinterTextMetrics::Find(const cmcFont& font) const {
    // Fonts equal in face, pixel height, styles and pitch share one cache entry.
    Key key{font.face, font.PixelHeight(), font.styles, font.pitch};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        QFont f = PrinterFont(font, device_);
        // Entries are never evicted, so returned references stay valid as long as this metrics
        // object.
        it = cache_.emplace(key, std::make_unique<Entry>(Entry{f, QFontMetrics(f, device_)})).first;
    }
    return *it->second;
}

const QFont& PrinterTextMetrics::Font(const cmcFont& font) const { return Find(font).font; }
const QFontMetrics& PrinterTextMetrics::Metrics(const cmcFont& font) const { return Find(font).metrics; }

int PrinterTextMetrics::LineWidth(const cmcFont& font, std::string_view line) const {
    // Advance width in device pixels, measured with the device-bound metrics.
    return Find(font).metrics.horizontalAdvance(ToQString(line));
}

int PrinterTextMetrics::LineHeight(const cmcFont& font) const { return Find(font).metrics.height(); }

bool QtPagedDevice::BeginDoc() {
    // Calling it again while the painter is active returns true without restarting.
    if (painter_.isActive()) return true;
    return painter_.begin(&device_);
}

void QtPagedDevice::EndDoc() {
    if (painter_.isActive()) painter_.end();
}

void QtPagedDevice::FillRect(const Rect& rect, Colour colour) {
    if (!painter_.isActive()) return;
    // Rect is given by its edges; QRect wants the origin plus width and height.
    painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), PaperColour(colour));
}

void QtPagedDevice::FillPolygon(const std::vector<Point>& points, Colour colour) {
    if (!painter_.isActive()) return;
    QPolygon polygon;
    for (const Point& p : points) polygon << QPoint(p.x, p.y);
    // save and restore keep the empty pen and the brush from reaching later drawing.
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(PaperColour(colour));
    painter_.drawPolygon(polygon);
    painter_.restore();
}

void QtPagedDevice::DrawText(int x, int y, const cmcFont& font, Colour colour, std::string_view text) {
    // Like the other drawing calls, this does nothing before BeginDoc or after EndDoc.
    if (!painter_.isActive() || text.empty()) return;
    painter_.setFont(metrics_.Font(font));
    painter_.setPen(PaperColour(colour));
    // y is the top of the text line, but Qt draws at the baseline, so the ascent is added.
    painter_.drawText(x, y + metrics_.Metrics(font).ascent(), ToQString(text));
}

void QtPagedDevice::SetClip(const Rect& clip) {
    if (painter_.isActive()) painter_.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
}

void QtPagedDevice::ClearClip() {
    if (painter_.isActive()) painter_.setClipping(false);
}

}  // namespace klr
