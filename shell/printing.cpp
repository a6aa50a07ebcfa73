// indPrinting: print jobs, print current and print all.
#include "shell/printing.h"

#include "platform/ui_services.h"
#include "sheets/cell_obj.h"
#include "shell/print_layout.h"
#include "shell/print_sheet.h"
#include "shell/printer_device.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

constexpr int kProgressPauseMs = 10;

}  // namespace

void indPrinting::Print(bool all, const std::string& openSheet, bool openNoPrint, TreeNodes nodes) {
    if (inProgress_) return;
    const std::string appTitle = texts_.GetText("GI_Sys_AppTitle", 0);
    if (!service_ || !service_->HasPrinter()) {
        Ui().MessageBox(appTitle, texts_.GetWholeText("GI_Sys_Printer_NoPrinter"), MsgIcon::Error,
                        MsgButtons::Ok);
        return;
    }
    printer_ = service_->Setup();
    if (!printer_) return;

    service_->EnableMain(false);
    cancelRequested_ = false;
    service_->OpenProgress(texts_.GetText("GI_Sys_Printer_PrintingDialog", 0),
                           texts_.GetText("GI_Sys_Printer_PrintingDialog", 1),
                           texts_.GetText("GI_Sys_Printer_PrintingDialog", 2), [this] { Cancel(); });
    service_->Pause(kProgressPauseMs);

    pagePrinted_ = false;
    pages_ = 0;
    docOpen_ = false;
    const int dpi = printer_->DpiY();
    pageRect_ = PageRect(ParseMargins(texts_.GetText("GI_Sys_Printer_Margins", 0)), printer_->PageWidth(),
                         printer_->PageHeight(), dpi);

    if (!all) {
        if (!openNoPrint && Begin()) { PrintOne(openSheet); }
        Finish();
        return;
    }
    nodes_ = std::move(nodes);
    nextNode_ = 0;
    inProgress_ = true;
}

void indPrinting::Step() {
    if (!inProgress_) return;
    const int n = nextNode_;
    if (n == 0 && !Begin()) {
        inProgress_ = false;
        Finish();
        return;
    }
    const cmcCellObj* cell = nullptr;
    // A node whose cell names no sheet has nothing to print.
    if (nodes_ && nodes_(n, cell) && cell && cell->parameter && !cell->parameter->empty())
        PrintOne(*cell->parameter);
    nextNode_ = n + 1;
    const cmcCellObj* next = nullptr;
    if (!nodes_ || !nodes_(nextNode_, next)) {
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
    SheetPrint job{texts_, *printer_, handler_, &cancelRequested_, &pagePrinted_};
    const bool printed = PrintSheet(job, name, pageRect_);
    if (printed) ++pages_;
    return printed;
}

void indPrinting::Finish() {
    if (docOpen_) printer_->EndDoc();
    docOpen_ = false;
    service_->EnableMain(true);
    service_->FocusMain();
    service_->CloseProgress();
}

}  // namespace klr
