// Planning the drawing of one cell: joins, highlight, colours, text layout and the marker.
#include "sheets/cell_paint.h"

#include <algorithm>

#include "sheets/canvas.h"
#include "sheets/sheet.h"
#include "sheets/text_metrics.h"
#include "sheets/text_wrap.h"

namespace klr {

namespace {

constexpr Colour kPrintGrey = 0x606060;
constexpr Colour kLineGrey = 0x808080;

bool IsWhiteish(Colour c) { return c == kClWindow || c == kClWhite; }

}  // namespace

CellPaintPlan PlanCellPaint(cuiSheet& sheet, int col, int row, const Rect& rect, const PaintContext& context,
                            const TextMetrics& metrics, Canvas& canvas) {
    CellPaintPlan plan;
    // s widens the paddings of 1, 4 and 8 pixels only when printing.
    const int s = context.printing ? context.scale : 1;
    const cmcCellObj& own = sheet.Cell(col, row);
    plan.fillRect = rect;
    plan.textRect = rect;

    // Joined cells draw the content of the first cell to their left that is not joined; every
    // cell of the span lays the text out over the whole span, so the parts meet.
    int source = col;
    // Example: if column 3 is joined and column 2 is not, painting column 3 moves source to 2 and
    // pulls the left edge back by column 2's width. The loop below then widens the right edge to
    // the span's end.
    while (source > 0 && sheet.Cell(source, row).Joined()) {
        --source;
        plan.textRect.left -= sheet.ColWidths()[static_cast<size_t>(source)];
    }
    for (int c = col + 1; c <= sheet.SpanEnd(source, row); ++c)
        plan.textRect.right += sheet.ColWidths()[static_cast<size_t>(c)];
    plan.sourceCol = source;
    const cmcCellObj& cell = sheet.Cell(source, row);

    // current is tested against the painted column, not the source, so only the cell under the
    // cursor counts.
    const bool current = sheet.Grid().CurrentCol() == col && sheet.Grid().CurrentRow() == row;
    // Nothing is highlighted when printing.
    if (!context.printing) {
        const bool tailOfCurrentRow =
            own.Tail() && sheet.Grid().CurrentRow() == row && sheet.TailTarget(col, row);
        plan.highlighted = (own.Selectable() && current) || tailOfCurrentRow;
    }
    const bool active = context.focused || sheet.ListMode();

    const cmcFont* font = cell.EffectiveFont();
    const cmcFont fallback;
    const cmcFont& f = font ? *font : fallback;
    if (context.printing) {
        const bool white = IsWhiteish(own.colour);
        plan.background = white ? kClWhite : kPrintGrey;
        plan.textColour = white ? kClBlack : kClWhite;
    } else {
        if (!plan.highlighted || context.editorOpen) {
            // Marking is looked up on the source cell, but the colour comes from the painted cell
            // itself.
            plan.background = sheet.Marked(source, row) ? kDifferenceColour : own.colour;
        } else {
            plan.background = active ? kClHighlight : kClBtnFace;
        }
        plan.textColour = plan.highlighted && active ? kClHighlightText : f.colour;
    }
    if (own.BottomLine()) {
        plan.bottomLine = true;
        plan.bottomLineColour = IsWhiteish(own.colour) ? (context.printing ? kClBlack : kLineGrey) : kClWhite;
    }

    std::string text = cell.Caption();
    cuiSheet::Display display;
    if (cell.HasId()) {
        // The canvas colour is preset so the handler starts from the plan's text colour. Any
        // colour the handler sets is kept on screen and dropped when printing.
        canvas.SetFontColour(plan.textColour);
        display = sheet.CellDisplay(source, row, &canvas);
        text = display.text;
        if (!context.printing) plan.textColour = canvas.FontColour();
    }
    // A single space keeps an id cell with empty text at one line.
    if (text.empty() && cell.HasId()) text.assign(1, ' ');

    // Lines wrapped to the span, stacked from the vertical start; each placed by the horizontal
    // alignment.
    const std::vector<std::string> lines = WrapText(metrics, f, text, plan.textRect.Width() - 8 * s);
    const int lineHeight = metrics.LineHeight(f);
    const int h = lineHeight * static_cast<int>(lines.size());
    const Rect& t = plan.textRect;
    int y = t.top + s;
    // Example: top 0, bottom 20, two lines of 7 give (21 - 14) / 2 = 3.
    if (cell.VerticalAlign() == VAlign::Centre) y = t.top + (t.bottom + 1 - t.top - h) / 2;
    if (cell.VerticalAlign() == VAlign::Bottom) y = t.bottom - h - s;
    int lastRight = t.left;
    for (const std::string& line : lines) {
        const int w = metrics.LineWidth(f, line);
        int x = t.left + 4 * s;
        if (cell.HorizontalAlign() == HAlign::Centre) x = t.left + (t.right + 1 - t.left - w) / 2;
        if (cell.HorizontalAlign() == HAlign::Right) x = t.right - w - 4 * s + 1;
        plan.lines.push_back({x, y, line});
        // lastRight is where the last line ends; the AfterText marker starts there.
        lastRight = x + w;
        y += lineHeight;
    }

    if (context.hasImages && display.warning) {
        plan.marker = true;
        // On screen as high as the row allows, so the mark reads at any scale.
        const int d = context.printing ? std::max(1, rect.Height() / 2)
                                       : std::max(context.markerImageWidth, rect.Height() - 2);
        const int bottom = context.printing ? rect.bottom - d / 8 : rect.bottom - 1;
        MarkerPos pos = display.markerPos;
        if (pos == MarkerPos::Default)
            pos = cell.HorizontalAlign() == HAlign::Right ? MarkerPos::Left : MarkerPos::AfterText;
        const int rightEdge = rect.right - d - 1;
        int x = rect.left;
        if (pos == MarkerPos::Right) x = rightEdge;
        // The marker is clamped to rightEdge so it stays inside the cell even after long text.
        if (pos == MarkerPos::AfterText) x = std::min(lastRight, rightEdge);
        plan.markerRect = {x, bottom - d, x + d, bottom};
    }

    // The caller is told to repaint the next cell too when it is a tail, since a tail's highlight
    // depends on this row.
    plan.repaintRightTail = col + 1 < sheet.ColCount() && sheet.Cell(col + 1, row).Tail();
    return plan;
}

}  // namespace klr
