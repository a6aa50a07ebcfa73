// TextMetrics answered with Qt's font metrics, so sheets are sized as they are drawn.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "sheets/text_metrics.h"

namespace klr {

class QtTextMetrics : public TextMetrics {
public:
    int LineWidth(const cmcFont& font, std::string_view line) const override;
    int LineHeight(const cmcFont& font) const override;

    // The Qt font and its metrics for a cell font; kept for the life of this object.
    const QFont& Font(const cmcFont& font) const;
    const QFontMetrics& Metrics(const cmcFont& font) const;
    // One line of text, its top-left corner at (x, y), in the painter's pen.
    void DrawLine(QPainter& painter, const cmcFont& font, int x, int y, std::string_view line) const;

private:
    // Shaping text is most of the cost of a repaint, and a sheet shows the same texts again
    // and again: widths and laid-out lines are kept per font, up to a limit.
    struct Entry {
        QFont font;
        QFontMetrics metrics;
        std::unordered_map<std::string, int> widths;
        std::unordered_map<std::string, QStaticText> lines;
    };
    using Key = std::tuple<std::string, int, int, int>;
    Entry& Find(const cmcFont& font) const;
    mutable std::map<Key, std::unique_ptr<Entry>> cache_;
};

}  // namespace klr
