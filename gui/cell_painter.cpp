// Paints core's plan of a sheet cell. The painter is moved so that the cell's unscrolled sheet
// rectangle lands where the grid shows it: the plan and any glyphs the handler draws through
// the canvas then share the sheet's coordinates.
#include "gui/cell_painter.h"

#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

#include "gui/image_list.h"
#include "gui/qt_canvas.h"
#include "gui/qt_colours.h"
#include "gui/qt_text_metrics.h"
#include "print/qt_text.h"
#include "sheets/cell_paint.h"
#include "sheets/sheet.h"

namespace klr {

namespace {

// The warning mark filling its square: a red triangle with a white exclamation mark, drawn as
// shapes so it stays sharp at every scale.
void DrawWarningMark(QPainter& painter, const Rect& r) {
    const QRectF box(r.left + 0.5, r.top + 0.5, r.Width() - 1.0, r.Height() - 1.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top());
    triangle.lineTo(box.right(), box.bottom());
    triangle.lineTo(box.left(), box.bottom());
    triangle.closeSubpath();
    painter.fillPath(triangle, QColor(220, 30, 30));
    const qreal w = std::max<qreal>(1.2, box.width() / 8);
    painter.setPen(QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap));
    const qreal x = box.center().x();
    painter.drawLine(QPointF(x, box.top() + box.height() * 0.35),
                     QPointF(x, box.top() + box.height() * 0.68));
    painter.drawPoint(QPointF(x, box.top() + box.height() * 0.84));
    painter.restore();
}

}  // namespace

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
    if (plan.marker) DrawWarningMark(painter, plan.markerRect);
    painter.restore();
}

}  // namespace klr
