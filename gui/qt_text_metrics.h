// TextMetrics answered with Qt's font metrics, so sheets are sized as they are drawn.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <tuple>

#include "sheets/text_metrics.h"

namespace klr {

class QtTextMetrics : public TextMetrics {
public:
    int LineWidth(const cmcFont& font, std::string_view line) const override;
    int LineHeight(const cmcFont& font) const override;

    // The Qt font and its metrics for a cell font; kept for the life of this object.
    const QFont& Font(const cmcFont& font) const;
    const QFontMetrics& Metrics(const cmcFont& font) const;

private:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    using Key = std::tuple<std::string, int, int, int>;
    const Entry& Find(const cmcFont& font) const;
    mutable std::map<Key, std::unique_ptr<Entry>> cache_;
};

}  // namespace klr
