// The print path of the window program with a PDF file as the page device and no dialogs.
#include "print/pdf_print.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <cstdlib>
#include <memory>

#include "print/paged_device.h"
#include "sheets/cell_obj.h"
#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "shell/printing.h"

namespace klr {

namespace {

// A4 at the requested resolution, the whole sheet of paper as the page.
std::unique_ptr<QPdfWriter> MakePdfWriter(const std::string& path, int dpi) {
    // The writer is created here so the page device can be built on it. A4 with zero margins makes
    // the whole sheet the printable page. The resolution comes from the request, where it defaults
    // to 600.
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setResolution(dpi);
    writer->setCreator("klr52m-cli");
    return writer;
}

// This print service never asks the user anything. A printer is always reported, Setup hands out
// the PDF device directly, and the progress and main-window calls do nothing.
class PdfService : public PrintService {
public:
    explicit PdfService(const PdfPrintRequest& request)
        : writer_(MakePdfWriter(request.output, request.dpi)),
          device_(*writer_),
          skipEmptyLists_(request.skipEmptyLists) {}
    bool HasPrinter() override { return true; }
    bool SkipEmptyLists() const override { return skipEmptyLists_; }
    PrinterDevice* Setup() override { return &device_; }
    void EnableMain(bool) override {}
    void OpenProgress(const std::string&, const std::string&, const std::string&,
                      std::function<void()>) override {}
    void CloseProgress() override {}

private:
    // writer_ must stay declared before device_, because device_ is constructed from *writer_ and
    // members are initialised in declaration order. They are destroyed in reverse, so the device
    // goes before its writer.
    std::unique_ptr<QPdfWriter> writer_;
    QtPagedDevice device_;
    bool skipEmptyLists_;
};

}  // namespace

PdfPrintResult PrintToPdf(cmcGTex& texts, CellHandler* handler, const PdfPrintRequest& request) {
    // Fonts need an application object; without a display it runs on the offscreen platform.
    std::unique_ptr<QGuiApplication> app;
    // The application is created only when none exists yet. Because app is declared first, it is
    // destroyed last, after service and printing are gone.
    if (!QCoreApplication::instance()) {
        // The last argument 0 keeps any QT_QPA_PLATFORM the caller already set. Only an unset
        // variable becomes "offscreen".
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // These are static because QGuiApplication keeps argc and argv and needs them valid for
        // its whole lifetime.
        static int argc = 1;
        static char name[] = "klr52m-cli";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    PdfService service(request);
    indPrinting printing(texts);
    printing.SetService(&service);
    printing.SetHandler(handler);
    printing.SetHeading(request.fileName, request.date.empty() ? PrintDate() : request.date);
    PdfPrintResult result;
    // With a sheet named, the probe builds that sheet only to learn its NoPrint flag, and a single
    // Print call follows. Without a name, the main tree is filtered and printed through a
    // callback, then stepped until done.
    if (!request.sheet.empty()) {
        cuiSheet probe(nullptr, 0, 0, texts, request.sheet);
        probe.Build();
        printing.Print(false, request.sheet, probe.NoPrint(), nullptr);
    } else {
        cmcOutline tree(texts, "GI_Tree_Main", OutlineKind::Tree);
        tree.FilterTree(request.makerMode, request.modelCps);
        // The callback holds tree by reference and hands out pointers into it. The Step loop below
        // runs in the same scope, so tree outlives every call. An index outside 0..Size()-1
        // answers false.
        printing.Print(true, "", false, [&tree](int n, const cmcCellObj*& cell) {
            if (n < 0 || n >= tree.Size()) return false;
            cell = &tree.Cell(n);
            return true;
        });
        while (printing.InProgress()) printing.Step();
    }
    // The page count is read the same way after either path.
    result.pages = printing.Pages();
    return result;
}

}  // namespace klr
