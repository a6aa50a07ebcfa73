// The printing service in Qt: the printer, its setup dialog and the progress window.
#include "gui/print_host.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include "gui/print_progress.h"
#include "print/qt_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

QString OverlayText(const char* index, const char* fallback) {
    cmcGTex& texts = cmcGTex::Current();
    return texts.Exists(index) ? ToQString(texts.GetText(index, 0)) : QString::fromLatin1(fallback);
}

QString SkipEmptyListsText() {
    return OverlayText("GI_Sys_Printer_SkipEmptyLists", "Leave out list pages without an entry in use");
}

// Without a print server the printer writes a PDF file into the documents folder.
void UsePdfFileWhenNoPrinter(QPrinter& printer) {
    // When any printer is installed, the printer's own default destination stays in place.
    if (!QPrinterInfo::availablePrinters().isEmpty()) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If the platform reports no documents folder, the home folder is used instead.
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    printer.setOutputFileName(folder + "/KLR52M.pdf");
}

}  // namespace

QtPrintService::QtPrintService(QWidget* mainWindow) : main_(mainWindow) {
    // The default dialog adds a page with one checkbox. The checkbox is read back only on Accept,
    // so Cancel keeps the earlier choice.
    setupDialog = [this](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        auto* options = new QWidget;
        options->setWindowTitle(OverlayText("GI_Sys_Printer_Options", "Pages"));
        auto* skip = new QCheckBox(SkipEmptyListsText(), options);
        skip->setObjectName("skipEmptyLists");
        skip->setChecked(skipEmptyLists);
        (new QVBoxLayout(options))->addWidget(skip);
        dialog.setOptionTabs({options});
        if (dialog.exec() != QDialog::Accepted) return false;
        skipEmptyLists = skip->isChecked();
        return true;
    };
}

// The printer is local to this call. Preview always returns true, whether the dialog ends with
// printing or with closing.
bool QtPrintService::Preview(const std::function<void(PrinterDevice& printer)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    UsePdfFileWhenNoPrinter(printer);
    QPrintPreviewDialog dialog(&printer, main_);
    // paint runs again on each paintRequested, and each run gets a fresh QtPagedDevice on the
    // dialog's printer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
        QtPagedDevice device(*target);
        paint(device);
    });
    // The same choice as in the print dialog, applied to the pages at once.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* skip = bar->addAction(SkipEmptyListsText());
        skip->setObjectName("skipEmptyLists");
        skip->setCheckable(true);
        skip->setChecked(skipEmptyLists);
        // Toggling the action stores the choice before repainting, so paint sees the new value
        // through SkipEmptyLists() when it redraws.
        QObject::connect(skip, &QAction::toggled, &dialog, [this, &dialog](bool on) {
            skipEmptyLists = on;
            if (auto* pages = dialog.findChild<QPrintPreviewWidget*>()) pages->updatePreview();
        });
    }
    dialog.exec();
    return true;
}

QtPrintService::~QtPrintService() { CloseProgress(); }

bool QtPrintService::HasPrinter() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) return true;
    // Without a print server the PDF file output still prints.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return pdf.isValid();
}

PrinterDevice* QtPrintService::Setup() {
    // device_ is released before printer_ is replaced, because the device was built on the
    // previous printer.
    device_.reset();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    UsePdfFileWhenNoPrinter(*printer_);
    if (!setupDialog || !setupDialog(*printer_, main_)) {
        printer_.reset();
        return nullptr;
    }
    // The job is set to one copy, whatever the dialog chose.
    printer_->setCopyCount(1);
    device_ = std::make_unique<QtPagedDevice>(*printer_);
    return device_.get();
}

// Because progress_ is a QPointer, this returns null once the window has been deleted.
cuiPrintProgress* QtPrintService::Progress() const { return progress_.data(); }

void QtPrintService::EnableMain(bool enabled) {
    if (main_) main_->setEnabled(enabled);
}

void QtPrintService::FocusMain() {
    if (!main_) return;
    main_->activateWindow();
    main_->setFocus();
}

void QtPrintService::OpenProgress(const std::string& caption, const std::string& message,
                                  const std::string& button, std::function<void()> cancel) {
    // Any progress window that is already open is closed before the new one replaces it.
    CloseProgress();
    progress_ = new cuiPrintProgress(main_, ToQString(caption), ToQString(message), ToQString(button),
                                     std::move(cancel));
    progress_->CentreOn(main_);
    progress_->show();
}

// The QPointer becomes null after the delete, so a second call, for example from the destructor,
// does nothing.
void QtPrintService::CloseProgress() {
    if (progress_) {
        progress_->hide();
        delete progress_.data();
    }
}

// Pending events are handled first so the windows can repaint. The thread then blocks for ms
// milliseconds, and events arriving during the sleep wait until later.
void QtPrintService::Pause(int ms) {
    QApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace klr
