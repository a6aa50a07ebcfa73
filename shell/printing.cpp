// indPrinting: print jobs, print current and print all, and the preview of the same pages.
#include "shell/printing.h"

#include <algorithm>
#include <ctime>

#include "platform/local_time.h"
#include "platform/ui_services.h"
#include "sheets/cell_obj.h"
#include "shell/print_layout.h"
#include "shell/print_sheet.h"
#include "shell/printer_device.h"
#include "texts/overlay_texts.h"
#include "texts/placeholders.h"

namespace klr {

namespace {

// The progress window is given a short pause after it opens so the window system can show it.
constexpr int kProgressPauseMs = 10;

// The sheet a tree node prints, or empty.
std::string NodeSheet(const indPrinting::TreeNodes& nodes, int n, bool& exists) {
    // exists is false when there is no callback or no node n; the name is empty for a node without
    // a cell or without a parameter.
    const cmcCellObj* cell = nullptr;
    exists = nodes && nodes(n, cell);
    if (exists && cell && cell->parameter) return *cell->parameter;
    return {};
}

// Every sheet the tree prints, in its order.
template <typename Work>
void ForEachNodeSheet(const indPrinting::TreeNodes& nodes, Work work) {
    // The walk runs until the first missing node; a node without a sheet is skipped and does not
    // end the walk.
    bool exists = true;
    for (int n = 0; exists; ++n) {
        const std::string name = NodeSheet(nodes, n, exists);
        if (!name.empty()) work(name);
    }
}

}  // namespace

std::string PrintDate() { return LocalTimeText(std::time(nullptr), "%Y-%m-%d"); }

SheetPrint indPrinting::Job() {
    // The job is built from the controller's state, so Start must have set printer_ first.
    SheetPrint job{texts_, *printer_, handler_, &cancelRequested_, &pagePrinted_, false, {}};
    job.skipEmptyLists = skipEmptyLists_;
    return job;
}

void indPrinting::Start(PrinterDevice& printer, bool all, const std::string& openSheet, bool openNoPrint) {
    printer_ = &printer;
    cancelRequested_ = false;
    pagePrinted_ = false;
    pages_ = 0;
    docOpen_ = false;
    skipEmptyLists_ = service_->SkipEmptyLists();
    pageRect_ = PageRect(ParseMargins(texts_.GetText("GI_Sys_Printer_Margins", 0)), printer.PageWidth(),
                         printer.PageHeight(), printer.DpiY());
    // The pages to come, counted first so that each can say "n of m".
    SheetPrint probe = Job();
    // Counting builds every sheet once more before printing; for the open sheet alone the plan is
    // 1 or 0.
    planned_ = 0;
    if (!all) {
        planned_ = !openNoPrint && GivesPage(probe, openSheet) ? 1 : 0;
        return;
    }
    ForEachNodeSheet(nodes_, [&](const std::string& name) { planned_ += GivesPage(probe, name) ? 1 : 0; });
}

void indPrinting::Print(bool all, const std::string& openSheet, bool openNoPrint, TreeNodes nodes) {
    if (inProgress_) return;
    const std::string appTitle = texts_.GetText("GI_Sys_AppTitle", 0);
    if (!service_ || !service_->HasPrinter()) {
        Ui().MessageBox(appTitle, texts_.GetWholeText("GI_Sys_Printer_NoPrinter"), MsgIcon::Error,
                        MsgButtons::Ok);
        return;
    }
    // A Cancel in the setup dialog returns before the main window is disabled.
    PrinterDevice* printer = service_->Setup();
    if (!printer) return;

    service_->EnableMain(false);
    cancelRequested_ = false;
    service_->OpenProgress(texts_.GetText("GI_Sys_Printer_PrintingDialog", 0),
                           texts_.GetText("GI_Sys_Printer_PrintingDialog", 1),
                           texts_.GetText("GI_Sys_Printer_PrintingDialog", 2), [this] { Cancel(); });
    service_->Pause(kProgressPauseMs);

    // Only print all keeps the tree; Step walks it one node per tick, and the main window stays
    // disabled and progress open until Finish.
    nodes_ = all ? std::move(nodes) : nullptr;
    Start(*printer, all, openSheet, openNoPrint);
    if (!all) {
        // With openNoPrint the document is never begun, so Finish skips EndDoc.
        if (!openNoPrint && Begin()) { PrintOne(openSheet); }
        Finish();
        return;
    }
    nextNode_ = 0;
    inProgress_ = true;
}

void indPrinting::Preview(bool all, const std::string& openSheet, bool openNoPrint, TreeNodes nodes) {
    if (inProgress_ || !service_) return;
    nodes_ = all ? std::move(nodes) : nullptr;
    // The paint may run more than once, and each run restarts with Start; Preview touches neither
    // the main window nor the progress window, so it ends the document itself rather than calling
    // Finish.
    service_->Preview([&](PrinterDevice& printer) {
        Start(printer, all, openSheet, openNoPrint);
        if (!Begin()) return;
        if (!all) {
            if (!openNoPrint) PrintOne(openSheet);
        } else {
            ForEachNodeSheet(nodes_, [this](const std::string& name) { PrintOne(name); });
        }
        printer.EndDoc();
        docOpen_ = false;
    });
    nodes_ = nullptr;
}

void indPrinting::Step() {
    if (!inProgress_) return;
    const int n = nextNode_;
    // The document opens on the first step; if the printer refuses it, the job ends there.
    if (n == 0 && !Begin()) {
        inProgress_ = false;
        Finish();
        return;
    }
    bool exists = false;
    // A node whose cell names no sheet has nothing to print.
    const std::string name = NodeSheet(nodes_, n, exists);
    // After a cancel each PrintSheet returns false at once, so the remaining nodes give no page
    // and Finish still ends the document with the pages already printed.
    if (!name.empty()) PrintOne(name);
    nextNode_ = n + 1;
    // This looks ahead at node n + 1 only to learn whether the walk is over, so the last step
    // finishes at once.
    NodeSheet(nodes_, nextNode_, exists);
    if (!exists) {
        inProgress_ = false;
        nodes_ = nullptr;
        Finish();
    }
}

bool indPrinting::Begin() {
    docOpen_ = printer_->BeginDoc();
    if (!docOpen_) {
        Ui().MessageBox(
            texts_.GetText("GI_Sys_AppTitle", 0),
            "The printer did not accept the document. Check the printer (or that the output file can "
            "be written), then print again.",
            MsgIcon::Error, MsgButtons::Ok);
    }
    return docOpen_;
}

bool indPrinting::PrintOne(const std::string& name) {
    SheetPrint job = Job();
    if (texts_.Exists("GI_Sys_Printer_Heading")) {
        // The placeholders are the file, the date, this page and the total. The total is at least
        // this page's number, so with 3 planned and a 4th printed the heading reads 4 of 4.
        job.heading = FillPlaceholders(
            texts_.GetText("GI_Sys_Printer_Heading", 0),
            {fileName_, date_, std::to_string(pages_ + 1), std::to_string(std::max(planned_, pages_ + 1))});
    }
    const bool printed = PrintSheet(job, name, pageRect_);
    // Only printed pages are counted, so skipped or cancelled sheets take no number.
    if (printed) ++pages_;
    return printed;
}

void indPrinting::Finish() {
    // EndDoc is called only on an opened document; the main window is re-enabled and focused
    // before progress closes.
    if (docOpen_) printer_->EndDoc();
    docOpen_ = false;
    service_->EnableMain(true);
    service_->FocusMain();
    service_->CloseProgress();
}

}  // namespace klr
