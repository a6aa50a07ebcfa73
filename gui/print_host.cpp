// The printing service in Qt: the printer, its setup dialog and the progress window.
#include "gui/print_host.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include "gui/print_progress.h"
#include "print/qt_text.h"

namespace klr {

QtPrintService::QtPrintService(QWidget* mainWindow) : main_(mainWindow) {
    setupDialog = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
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
    device_.reset();
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        printer_->setOutputFileName(folder + "/KLR52M.pdf");
    }
    if (!setupDialog || !setupDialog(*printer_, main_)) {
        printer_.reset();
        return nullptr;
    }
    printer_->setCopyCount(1);
    device_ = std::make_unique<QtPagedDevice>(*printer_);
    return device_.get();
}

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
    CloseProgress();
    progress_ = new cuiPrintProgress(main_, ToQString(caption), ToQString(message), ToQString(button),
                                     std::move(cancel));
    progress_->CentreOn(main_);
    progress_->show();
}

void QtPrintService::CloseProgress() {
    if (progress_) {
        progress_->hide();
        delete progress_.data();
    }
}

void QtPrintService::Pause(int ms) {
    QApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace klr
