// indPrinting: the controller's print state. Starts a print job (no printer, setup dialog,
// progress window, page rectangle), prints the open sheet at once or every tree node's sheet one
// per tick, and ends the document normally after a cancel so the pages printed come out.
#pragma once

#include <functional>
#include <string>

#include "sheets/geometry.h"
#include "shell/print_sheet.h"

namespace klr {

class CellHandler;
class PrintService;
class PrinterDevice;
class cmcCellObj;
class cmcGTex;

// Today's date as the pages' heading carries it: 2026-12-13.
std::string PrintDate();

class indPrinting {
public:
    // Node n of the tree in its order: false when there is no node n; cell is null for a
    // node without a cell.
    using TreeNodes = std::function<bool(int n, const cmcCellObj*& cell)>;

    explicit indPrinting(cmcGTex& texts) : texts_(texts) {}

    void SetService(PrintService* service) { service_ = service; }
    PrintService* Service() const { return service_; }
    void SetHandler(CellHandler* handler) { handler_ = handler; }
    // What the pages' heading names: the file (or the untitled name) and the date.
    void SetHeading(std::string fileName, std::string date) {
        fileName_ = std::move(fileName);
        date_ = std::move(date);
    }

    // print(all) after the caller has committed the editor and made sure a sheet is open.
    // openSheet and openNoPrint describe the open sheet; nodes is the tree for print all.
    void Print(bool all, const std::string& openSheet, bool openNoPrint, TreeNodes nodes);
    // The same pages at once on the service's preview (which may print them from there).
    void Preview(bool all, const std::string& openSheet, bool openNoPrint, TreeNodes nodes);
    // One step of print all; the controller's tick calls it while InProgress.
    void Step();
    // The progress window's button.
    void Cancel() { cancelRequested_ = true; }

    bool InProgress() const { return inProgress_; }
    bool CancelRequested() const { return cancelRequested_; }
    bool PagePrinted() const { return pagePrinted_; }
    int NextNode() const { return nextNode_; }
    const Rect& PageRectangle() const { return pageRect_; }
    // Pages printed by the last job, and the pages it was to have (m of "page n of m").
    int Pages() const { return pages_; }
    int PlannedPages() const { return planned_; }

private:
    void Start(PrinterDevice& printer, bool all, const std::string& openSheet, bool openNoPrint);
    bool Begin();
    bool PrintOne(const std::string& name);
    void Finish();
    SheetPrint Job();

    cmcGTex& texts_;
    PrintService* service_ = nullptr;
    CellHandler* handler_ = nullptr;
    PrinterDevice* printer_ = nullptr;
    TreeNodes nodes_;
    bool cancelRequested_ = false;
    bool pagePrinted_ = false;
    bool inProgress_ = false;
    bool docOpen_ = false;
    int nextNode_ = 0;
    int pages_ = 0;
    int planned_ = 0;
    bool skipEmptyLists_ = false;
    std::string fileName_;
    std::string date_;
    Rect pageRect_;
};

}  // namespace klr
