// Printing to a PDF file without any window: the command-line tool's print command.
#pragma once

#include <string>

namespace klr {

class CellHandler;
class cmcGTex;

struct PdfPrintRequest {
    std::string output;
    std::string sheet;  // empty: every printable sheet of the tree
    bool makerMode = false;
    bool modelCps = false;
    bool skipEmptyLists = false;  // list pages without an entry in use give no page
    std::string fileName;         // named in every page's heading
    std::string date;             // likewise; empty: today
    int dpi = 600;
};

struct PdfPrintResult {
    int pages = 0;
};

// Makes a QGuiApplication for the call when there is none (offscreen without a display).
PdfPrintResult PrintToPdf(cmcGTex& texts, CellHandler* handler, const PdfPrintRequest& request);

}  // namespace klr
