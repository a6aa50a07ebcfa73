// Paints core's plan of a sheet cell. The painter is moved so that the cell's unscrolled sheet
// rectangle lands where the grid shows it: the plan and any glyphs the handler draws through
// the canvas then share the sheet's coordinates.
#include "gui/cell_painter.h"

#include <QPixmap>

#include "gui/image_list.h"
#include "gui/qt_canvas.h"
#include "gui/qt_colours.h"
#include "gui/qt_text_metrics.h"
#include "print/qt_text.h"
#include "sheets/cell_paint.h"
#include "sheets/sheet.h"

namespace klr {

void cuiCellPainter::SetLayout(const std::vector<int>& colWidths, const std::vector<int>& rowHeights) {
    colLeft_.assign(colWidths.size() + 1, 0);
    for (size_t c = 0; c < colWidths.size(); ++c) colLeft_[c + 1] = colLeft_[c] + colWidths[c];
    rowTop_.assign(rowHeights.size() + 1, 0);
    for (size_t r = 0; r < rowHeights.size(); ++r) rowTop_[r + 1] = rowTop_[r] + rowHeights[r];
}

void cuiCellPainter::Paint(QPainter& painter, int col, int row, const QRect& rect, const State& state) {
    const Rect sheetRect{colLeft_[static_cast<size_t>(col)], rowTop_[static_cast<size_t>(row)],
                         colLeft_[static_cast<size_t>(col) + 1], rowTop_[static_cast<size_t>(row) + 1]};
    painter.save();
    painter.translate(rect.left() - sheetRect.left, rect.top() - sheetRect.top);

    PaintContext context;
    context.focused = state.focused;
    context.editorOpen = state.editorOpen;
    context.hasImages = images_ && images_->Count() > cuiImageList::kWarning;
    if (context.hasImages) context.markerImageWidth = images_->Width();

    static const cmcFont kDefaultFont;
    int source = col;
    while (source > 0 && sheet_.Cell(source, row).Joined()) --source;
    const cmcFont* f = sheet_.Cell(source, row).EffectiveFont();
    const cmcFont& font = f ? *f : kDefaultFont;
    QtCanvas canvas(metrics_, font, font.colour);
    const CellPaintPlan plan = PlanCellPaint(sheet_, col, row, sheetRect, context, metrics_, canvas);

    const Rect& fill = plan.fillRect;
    painter.fillRect(QRect(fill.left, fill.top, fill.Width(), fill.Height()), QtColour(plan.background));
    canvas.Replay(painter);
    if (plan.bottomLine) {
        painter.setPen(QtColour(plan.bottomLineColour));
        painter.drawLine(fill.left, fill.bottom - 1, fill.right - 1, fill.bottom - 1);
    }
    painter.setPen(QtColour(plan.textColour));
    for (const PaintLine& line : plan.lines) {
        if (!line.text.empty() && line.text != " ")
            metrics_.DrawLine(painter, font, line.x, line.y, line.text);
    }
    if (plan.marker)
        painter.drawPixmap(plan.markerRect.left, plan.markerRect.top, images_->Image(cuiImageList::kWarning));
    painter.restore();
}

}  // namespace klr
