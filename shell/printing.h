// indPrinting: the controller's print state. Starts a print job (no printer, setup dialog,
// progress window, page rectangle), prints the open sheet at once or every tree node's sheet one
// per tick, and ends the document normally after a cancel so the pages printed come out.
#pragma once

#include <functional>
#include <string>

#include "sheets/geometry.h"

namespace klr {

class CellHandler;
class PrintService;
class PrinterDevice;
class cmcCellObj;
class cmcGTex;

class indPrinting {
public:
    // Node n of the tree in its order: false when there is no node n; cell is null for a
    // node without a cell.
    using TreeNodes = std::function<bool(int n, const cmcCellObj*& cell)>;

    explicit indPrinting(cmcGTex& texts) : texts_(texts) {}

    void SetService(PrintService* service) { service_ = service; }
    PrintService* Service() const { return service_; }
    void SetHandler(CellHandler* handler) { handler_ = handler; }

    // print(all) after the caller has committed the editor and made sure a sheet is open.
    // openSheet and openNoPrint describe the open sheet; nodes is the tree for print all.
    void Print(bool all, const std::string& openSheet, bool openNoPrint, TreeNodes nodes);
    // One step of print all; the controller's tick calls it while InProgress.
    void Step();
    // The progress window's button.
    void Cancel() { cancelRequested_ = true; }

    bool InProgress() const { return inProgress_; }
    bool CancelRequested() const { return cancelRequested_; }
    bool PagePrinted() const { return pagePrinted_; }
    int NextNode() const { return nextNode_; }
    const Rect& PageRectangle() const { return pageRect_; }
    // Pages printed by the last job.
    int Pages() const { return pages_; }

private:
    bool Begin();
    bool PrintOne(const std::string& name);
    void Finish();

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
    Rect pageRect_;
};

}  // namespace klr
