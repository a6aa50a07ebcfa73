// cuiSheet: columns and rows laid out for the texts the cells show and the width there is.
#include <algorithm>
#include <climits>

#include "sheets/canvas.h"
#include "sheets/sheet.h"
#include "sheets/text_wrap.h"

namespace klr {

namespace {

// How far right a display request draws (the radio's display texts are drawn, not written).
class ExtentCanvas : public NullCanvas {
public:
    int right = INT_MIN;
    void FillRect(const Rect& rect, Colour) override { right = std::max(right, rect.right); }
};

const cmcFont& FontOf(const cmcCellObj& cell) {
    static const cmcFont kDefaultFont;
    const cmcFont* f = cell.EffectiveFont();
    return f ? *f : kDefaultFont;
}

}  // namespace

int cuiSheet::SpanEnd(int col, int row) const {
    int end = col;
    while (end + 1 < cols_ && At(end + 1, row).Joined()) ++end;
    return end;
}

int cuiSheet::SpanWidth(int col, int row) const { return SumWidths(col, SpanEnd(col, row)); }

void cuiSheet::FitTexts(int available, bool fillWidth) {
    Build();
    const TextMetrics& m = metrics_ ? *metrics_ : fixedMetrics_;
    const int pad = 8 * scale_;
    colWidths_ = builtColWidths_;
    rowHeights_ = builtRowHeights_;

    // The texts shown now, and the width each wants over its span.
    struct Want {
        int first, last, width;
    };
    std::vector<Want> wants;
    std::vector<std::string> texts(cells_.size());
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const cmcCellObj& cell = At(c, r);
            if (cell.Joined()) continue;
            std::string& text = texts[static_cast<size_t>(r * cols_ + c)];
            int need = 0;
            if (!cell.HasId()) {
                text = cell.Caption();
            } else {
                ExtentCanvas canvas;
                text = CellDisplay(c, r, &canvas).text;
                if (canvas.right != INT_MIN) need = canvas.right - CellRect(c, r).left + pad / 2;
            }
            if (!text.empty()) need = std::max(need, m.TextWidth(FontOf(cell), text) + pad);
            if (need == 0) continue;
            const int last = SpanEnd(c, r);
            if (last == c && cell.AutoWidth()) {
                colWidths_[static_cast<size_t>(c)] = std::max(colWidths_[static_cast<size_t>(c)], need);
            } else {
                wants.push_back({c, last, need});
            }
        }
    }

    // Spare width goes first to the texts that need least, then to the last column.
    if (available > 0) {
        int spare = available - TotalWidth();
        std::stable_sort(wants.begin(), wants.end(), [this](const Want& a, const Want& b) {
            return a.width - SumWidths(a.first, a.last) < b.width - SumWidths(b.first, b.last);
        });
        for (const Want& w : wants) {
            const int give = std::min(spare, w.width - SumWidths(w.first, w.last));
            if (give <= 0) continue;
            colWidths_[static_cast<size_t>(w.last)] += give;
            spare -= give;
        }
        if (fillWidth && spare > 0) colWidths_.back() += spare;
    }

    // What is still too wide wraps, and its row grows to show every line.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const cmcCellObj& cell = At(c, r);
            const std::string& text = texts[static_cast<size_t>(r * cols_ + c)];
            if (cell.Joined() || !cell.AutoHeight() || text.empty()) continue;
            const int lines = static_cast<int>(WrapText(m, FontOf(cell), text, SpanWidth(c, r) - pad).size());
            const int h = lines * m.LineHeight(FontOf(cell)) + 2 * scale_;
            rowHeights_[static_cast<size_t>(r)] = std::max(rowHeights_[static_cast<size_t>(r)], h);
        }
    }
}

int cuiSheet::SumWidths(int first, int last) const {
    int sum = 0;
    for (int c = first; c <= last; ++c) sum += colWidths_[static_cast<size_t>(c)];
    return sum;
}

}  // namespace klr
