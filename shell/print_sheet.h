// Printing one sheet on one page: the fitting passes that shrink the font until the grid fits
// inside the frame, the frame itself, and every cell through the sheet's cell plan with the
// paper rules.
#pragma once

#include <string>

#include "shell/print_layout.h"
#include "shell/printer_device.h"

namespace klr {

class CellHandler;
class PrinterDevice;
class cmcGTex;
class cuiSheet;

struct SheetPrint {
    cmcGTex& texts;
    PrinterDevice& device;
    CellHandler* handler = nullptr;  // null: the sheets' default handler
    const bool* cancel = nullptr;    // checked before each page
    bool* pagePrinted = nullptr;     // set after a page; when set, the next page starts a new one
    bool skipEmptyLists = false;     // list pages without an entry in use give no page
    std::string heading;             // file, date and page number, right on the title's line
    int passes = 0;                  // out: sheet builds of the last call
    int fontHeight = 0;              // out: the sheet font height the page was drawn with
};

// Whether the sheet gives a page: not NoPrint and, when empty lists are skipped, not a list page
// without an entry in use.
bool GivesPage(SheetPrint& job, const std::string& name);

// The frame for page rectangle page with the sheet's title, measured without drawing.
PrintFrame MeasurePrintFrame(SheetPrint& job, const cuiSheet& sheet, const Rect& page);
// Draws the frame and returns its body rectangle.
Rect DrawPrintFrame(SheetPrint& job, const cuiSheet& sheet, const Rect& page);
// Draws the cell (col, row) of a printer-built sheet into rect; origin is where the sheet's
// top-left corner lies on the page (what the handler draws is in sheet coordinates).
void DrawPaperCell(PrinterDevice& device, cuiSheet& sheet, int col, int row, const Rect& rect, Point origin);

// True when a page was printed; false for a sheet that gives no page or after cancel.
bool PrintSheet(SheetPrint& job, const std::string& name, const Rect& page);

}  // namespace klr
