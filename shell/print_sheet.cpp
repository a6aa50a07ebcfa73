// One sheet on one page: fitting passes, frame and cells.
#include "shell/print_sheet.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheets/canvas.h"
#include "sheets/cell_paint.h"
#include "sheets/sheet.h"
#include "sheets/text_metrics.h"
#include "shell/list_page.h"
#include "shell/printer_device.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// There are up to three fitting tests, each of which may shrink the font; the fourth build only
// applies the last shrunk height and is printed as it is.
constexpr int kFittingPasses = 3;
constexpr int kPasses = 4;

int Decimal(const std::string& text) { return std::atoi(text.c_str()); }

// It takes the sheet's title font when there is one, sized by the frame-font point text, with
// plain styles and black ink.
cmcFont FrameFont(SheetPrint& job, const cuiSheet& sheet) {
    cmcFont font = sheet.TitleFont().value_or(cmcFont{});
    font.height =
        PrinterFontHeight(Decimal(job.texts.GetText("GI_Sys_Printer_FrameFont", 0)), job.device.DpiY());
    font.styles = 0;
    font.colour = kClBlack;
    return font;
}

// Keeps what a display request draws so it lands on paper over the cell's background.
class PaperCanvas : public Canvas {
public:
    // The handler draws in sheet coordinates; origin is where the sheet's corner lies on paper.
    PaperCanvas(PrinterDevice& device, const cmcFont& font, Point origin)
        : device_(device), font_(font), origin_(origin) {}
    // This is the colour last set; each text op keeps the colour that was current when it was
    // drawn.
    Colour FontColour() const override { return colour_; }
    void SetFontColour(Colour colour) override { colour_ = colour; }
    // Nothing reaches the device here: ops wait for Replay, which DrawPaperCell calls after the
    // background fill.
    void FillRect(const Rect& rect, Colour colour) override { ops_.push_back({true, rect, colour, {}}); }
    void DrawText(int x, int y, std::string_view text) override {
        ops_.push_back({false, {x, y, x, y}, colour_, std::string(text)});
    }
    void Replay() const {
        for (const Op& op : ops_) {
            const Rect r{op.rect.left + origin_.x, op.rect.top + origin_.y, op.rect.right + origin_.x,
                         op.rect.bottom + origin_.y};
            if (op.fill) {
                device_.FillRect(r, op.colour);
            } else {
                device_.DrawText(r.left, r.top, font_, op.colour, op.text);
            }
        }
    }

private:
    struct Op {
        bool fill;
        Rect rect;
        Colour colour;
        std::string text;
    };
    PrinterDevice& device_;
    // The canvas holds a reference, so the font must outlive it; that is why DrawPaperCell falls
    // back to a static default font.
    const cmcFont& font_;
    Point origin_;
    Colour colour_ = kClBlack;
    std::vector<Op> ops_;
};

// A filled diagonal cross in the square r: two bands from corner to corner.
void DrawCross(PrinterDevice& device, const Rect& r) {
    const int d = r.Width();
    // The band thickness is a sixth of the side, at least 1: a 60-pixel square gives 10. Each
    // hexagon runs from one corner to the opposite one.
    const int t = std::max(1, d / 6);
    const int l = r.left, tp = r.top, rt = r.right, b = r.bottom;
    device.FillPolygon({{l, tp}, {l + t, tp}, {rt, b - t}, {rt, b}, {rt - t, b}, {l, tp + t}}, kClBlack);
    device.FillPolygon({{rt, tp}, {rt, tp + t}, {l + t, b}, {l, b}, {l, b - t}, {rt - t, tp}}, kClBlack);
}

std::unique_ptr<cuiSheet> BuildForPrinter(SheetPrint& job, const std::string& name, int fontHeight) {
    auto sheet = std::make_unique<cuiSheet>(nullptr, 0, 0, job.texts, name);
    sheet->SetPrinterTarget(job.device.DpiY());
    sheet->SetFixedFontHeight(fontHeight);
    sheet->SetMetrics(&job.device.Metrics());
    // The handler is set only when the job names one; Show comes after the target, font height and
    // metrics are set.
    if (job.handler) sheet->SetHandler(job.handler);
    sheet->Show();
    return sheet;
}

}  // namespace

PrintFrame MeasurePrintFrame(SheetPrint& job, const cuiSheet& sheet, const Rect& page) {
    const cmcFont font = FrameFont(job, sheet);
    const TextMetrics& m = job.device.Metrics();
    // Both lines are measured in the frame font, so their right ends sit one pixel inside the
    // page.
    return LayOutFrame(page, font.PixelHeight(), m.LineWidth(font, job.heading),
                       m.LineWidth(font, job.texts.GetText("GI_Sys_Maker", 0)));
}

Rect DrawPrintFrame(SheetPrint& job, const cuiSheet& sheet, const Rect& page) {
    const cmcFont font = FrameFont(job, sheet);
    // This is the same measurement PrintSheet used while fitting, so the body drawn matches the
    // body fitted.
    const PrintFrame f = MeasurePrintFrame(job, sheet, page);
    PrinterDevice& d = job.device;
    d.DrawText(f.titleX, f.titleY, font, kClBlack, sheet.Title().value_or(""));
    d.DrawText(f.headingX, f.titleY, font, kClBlack, job.heading);
    d.FillRect(f.topBar, kClBlack);
    d.DrawText(f.revisionX, f.makerY, font, kClBlack, job.texts.GetText("GI_Sys_AppTitleRev", 0));
    d.DrawText(f.makerX, f.makerY, font, kClBlack, job.texts.GetText("GI_Sys_Maker", 0));
    d.FillRect(f.bottomBar, kClBlack);
    return f.body;
}

bool GivesPage(SheetPrint& job, const std::string& name) {
    // These are the same tests PrintSheet makes on its first build, which lets the job count its
    // pages ahead.
    std::unique_ptr<cuiSheet> sheet = BuildForPrinter(job, name, -1);
    return !sheet->NoPrint() && !(job.skipEmptyLists && IsEmptyListPage(*sheet));
}

void DrawPaperCell(PrinterDevice& device, cuiSheet& sheet, int col, int row, const Rect& rect, Point origin) {
    PaintContext context;
    context.printing = true;
    context.scale = sheet.Scale();
    context.hasImages = true;
    int source = col;
    while (source > 0 && sheet.Cell(source, row).Joined()) --source;
    static const cmcFont kDefaultFont;
    const cmcFont* f = sheet.Cell(source, row).EffectiveFont();
    const cmcFont& font = f ? *f : kDefaultFont;
    PaperCanvas canvas(device, font, origin);
    const CellPaintPlan plan = PlanCellPaint(sheet, col, row, rect, context, device.Metrics(), canvas);
    // Joined cells draw the whole text of their left cell: each shows only its own part.
    device.SetClip(plan.fillRect);
    // Each layer goes over the one before: the background, the handler's recorded drawing, the
    // bottom line, the text lines and the marker. The clip holds until the end.
    device.FillRect(plan.fillRect, plan.background);
    canvas.Replay();
    // The bottom line is the last pixel row of the fill rectangle.
    if (plan.bottomLine) {
        device.FillRect(
            {plan.fillRect.left, plan.fillRect.bottom - 1, plan.fillRect.right, plan.fillRect.bottom},
            plan.bottomLineColour);
    }
    for (const PaintLine& line : plan.lines) {
        if (!line.text.empty()) device.DrawText(line.x, line.y, font, plan.textColour, line.text);
    }
    if (plan.marker) DrawCross(device, plan.markerRect);
    device.ClearClip();
}

bool PrintSheet(SheetPrint& job, const std::string& name, const Rect& page) {
    // The first build uses the configured point size; each fitting test that fails replaces h with
    // the shrunk, positive height.
    int h = PrinterFontHeight(std::atoi(job.texts.GetText("GI_Sys_Printer_FontPoints", 0).c_str()),
                              job.device.DpiY());
    std::unique_ptr<cuiSheet> sheet;
    job.passes = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        sheet = BuildForPrinter(job, name, h);
        ++job.passes;
        // This is checked on every build, so a cancel stops even in the middle of the fitting
        // passes.
        if (sheet->NoPrint() || (job.cancel && *job.cancel)) return false;
        // The empty-list test runs on the first build only.
        if (pass == 0 && job.skipEmptyLists && IsEmptyListPage(*sheet)) return false;
        const Rect body = MeasurePrintFrame(job, *sheet, page).body;
        // Columns as wide as their texts, spare width to notes; what is still too wide wraps.
        sheet->FitTexts(body.Width(), false);
        if (pass >= kFittingPasses) break;
        auto shrunk = FitFontHeight(h, body, sheet->TotalWidth(), sheet->TotalHeight());
        // The grid fits, so this build and h are the ones drawn.
        if (!shrunk) break;
        h = *shrunk;
    }
    job.fontHeight = h;

    // Only pages after the first start a new page; the document's first page needs none.
    if (job.pagePrinted && *job.pagePrinted) job.device.NewPage();
    const Rect body = DrawPrintFrame(job, *sheet, page);
    const std::vector<int>& widths = sheet->ColWidths();
    const std::vector<int>& heights = sheet->RowHeights();
    // Cells are placed at the running sums of the widths and heights before them; the origin is
    // the body's top-left corner.
    int y = body.top;
    for (int row = 0; row < sheet->RowCount(); ++row) {
        const int rh = heights[static_cast<size_t>(row)];
        int x = body.left;
        for (int col = 0; col < sheet->ColCount(); ++col) {
            const int cw = widths[static_cast<size_t>(col)];
            DrawPaperCell(job.device, *sheet, col, row, {x, y, x + cw, y + rh}, {body.left, body.top});
            x += cw;
        }
        y += rh;
    }
    // This is set after drawing, so the next sheet starts a new page.
    if (job.pagePrinted) *job.pagePrinted = true;
    return true;
}

}  // namespace klr
