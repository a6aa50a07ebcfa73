// Qt font metrics with a small cache: sheets measure and draw the same few fonts again and again.
#include "gui/qt_text_metrics.h"

#include "gui/qt_fonts.h"
#include "print/qt_text.h"

namespace klr {

// The key holds face, height, styles and pitch but no colour, so cell fonts that differ only in
// colour share one entry, its Qt font and its caches. Entries are never erased, which keeps the
// references handed out by Font and Metrics valid for the life of this object.
QtTextMetrics::Entry& QtTextMetrics::Find(const cmcFont& font) const {
    Key key{font.face, font.height, font.styles, font.pitch};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        QFont f = QtFont(font);
        it = cache_.emplace(key, std::make_unique<Entry>(Entry{f, QFontMetrics(f), {}, {}})).first;
    }
    return *it->second;
}

const QFont& QtTextMetrics::Font(const cmcFont& font) const { return Find(font).font; }
const QFontMetrics& QtTextMetrics::Metrics(const cmcFont& font) const { return Find(font).metrics; }

namespace {
constexpr size_t kKeptTexts = 4096;
}

int QtTextMetrics::LineWidth(const cmcFont& font, std::string_view line) const {
    Entry& e = Find(font);
    std::string key(line);
    auto it = e.widths.find(key);
    if (it != e.widths.end()) return it->second;
    // When a font's cache is full, the whole cache for that font is dropped rather than evicting
    // one text, so it refills from empty.
    if (e.widths.size() >= kKeptTexts) e.widths.clear();
    const int w = e.metrics.horizontalAdvance(ToQString(line));
    e.widths.emplace(std::move(key), w);
    return w;
}

// Laid-out texts are kept separately from widths because drawing needs the shaped QStaticText, not
// only its advance.
void QtTextMetrics::DrawLine(QPainter& painter, const cmcFont& font, int x, int y,
                             std::string_view line) const {
    Entry& e = Find(font);
    std::string key(line);
    auto it = e.lines.find(key);
    if (it == e.lines.end()) {
        if (e.lines.size() >= kKeptTexts) e.lines.clear();
        QStaticText text(ToQString(line));
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        it = e.lines.emplace(std::move(key), std::move(text)).first;
    }
    painter.setFont(e.font);
    // drawStaticText places the text by its top-left corner, matching the (x, y) the sheet passes.
    painter.drawStaticText(x, y, it->second);
}

int QtTextMetrics::LineHeight(const cmcFont& font) const { return Find(font).metrics.height(); }

}  // namespace klr
