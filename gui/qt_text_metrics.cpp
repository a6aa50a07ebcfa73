// Qt font metrics with a small cache: sheets measure and draw the same few fonts again and again.
#include "gui/qt_text_metrics.h"

#include "gui/qt_fonts.h"
#include "gui/qt_text.h"

namespace klr {

const QtTextMetrics::Entry& QtTextMetrics::Find(const cmcFont& font) const {
    Key key{font.face, font.height, font.styles, font.pitch};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        QFont f = QtFont(font);
        it = cache_.emplace(key, std::make_unique<Entry>(Entry{f, QFontMetrics(f)})).first;
    }
    return *it->second;
}

const QFont& QtTextMetrics::Font(const cmcFont& font) const { return Find(font).font; }
const QFontMetrics& QtTextMetrics::Metrics(const cmcFont& font) const { return Find(font).metrics; }

int QtTextMetrics::LineWidth(const cmcFont& font, std::string_view line) const {
    return Find(font).metrics.horizontalAdvance(ToQString(line));
}

int QtTextMetrics::LineHeight(const cmcFont& font) const { return Find(font).metrics.height(); }

}  // namespace klr
