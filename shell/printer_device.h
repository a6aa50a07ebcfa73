// What printing needs of the platform: a printer with pages and a drawing surface, and the
// printing service around it (printers, setup dialog, progress window). The GUI answers with
// its print support, the command-line tool with a file, the tests with a recording stand-in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/cell_font.h"
#include "sheets/colour_names.h"
#include "sheets/geometry.h"

namespace klr {

class TextMetrics;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // Printable page in pixels and the vertical resolution in pixels per inch.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int DpiY() const = 0;
    // False when the document cannot be started (the printer or the output file refuses).
    virtual bool BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Measures in printer pixels, as the page is drawn.
    virtual const TextMetrics& Metrics() const = 0;
    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    virtual void FillPolygon(const std::vector<Point>& points, Colour colour) = 0;
    // One line of text with a transparent background, its top-left corner at (x, y).
    virtual void DrawText(int x, int y, const cmcFont& font, Colour colour, std::string_view text) = 0;
    // Drawing is kept inside clip (a cell) until the clip is cleared.
    virtual void SetClip(const Rect& clip) { (void)clip; }
    virtual void ClearClip() {}
};

class PrintService {
public:
    virtual ~PrintService() = default;
    // Whether any output can be had at all (a file output counts).
    virtual bool HasPrinter() = 0;
    // The printer setup dialog: the printer to use, or null on Cancel. The printer stays
    // valid until the next Setup or the end of the service.
    virtual PrinterDevice* Setup() = 0;
    virtual void EnableMain(bool enabled) = 0;
    virtual void FocusMain() {}
    // The progress window; its button calls cancel.
    virtual void OpenProgress(const std::string& caption, const std::string& message,
                              const std::string& button, std::function<void()> cancel) = 0;
    virtual void CloseProgress() = 0;
    // Lets the window system show what was just opened.
    virtual void Pause(int ms) { (void)ms; }
    // The choice made in the setup dialog: list pages without an entry in use give no page.
    virtual bool SkipEmptyLists() const { return false; }
    // Shows the pages that paint draws on a printer of the service's choosing (it may call paint
    // again, for instance to print from the preview). False when there is no preview.
    virtual bool Preview(const std::function<void(PrinterDevice& printer)>& paint) {
        (void)paint;
        return false;
    }
};

}  // namespace klr
