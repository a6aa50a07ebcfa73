// The printing service in Qt: a QPrinter as the printer (Qt's PDF file output counts as one),
// its setup dialog, and the progress window over the main window.
#pragma once

#include <QPointer>
#include <QPrinter>
#include <functional>
#include <memory>

#include "print/paged_device.h"

class QWidget;

namespace klr {

class cuiPrintProgress;

class QtPrintService : public PrintService {
public:
    // mainWindow is disabled while printing; the progress window is centred on it.
    explicit QtPrintService(QWidget* mainWindow);
    ~QtPrintService() override;

    bool HasPrinter() override;
    PrinterDevice* Setup() override;
    void EnableMain(bool enabled) override;
    void FocusMain() override;
    void OpenProgress(const std::string& caption, const std::string& message, const std::string& button,
                      std::function<void()> cancel) override;
    void CloseProgress() override;
    void Pause(int ms) override;
    bool SkipEmptyLists() const override { return skipEmptyLists; }
    // QPrintPreviewDialog over the main window, drawn by paint; it prints from there too.
    bool Preview(const std::function<void(PrinterDevice& printer)>& paint) override;

    // The setup dialog; tests replace it. Returns false on Cancel.
    std::function<bool(QPrinter& printer, QWidget* parent)> setupDialog;
    // The dialogs' choice to leave out list pages without an entry in use (kept between jobs).
    bool skipEmptyLists = false;
    cuiPrintProgress* Progress() const;
    QPrinter* Printer() const { return printer_.get(); }

private:
    QPointer<QWidget> main_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QtPagedDevice> device_;
    QPointer<cuiPrintProgress> progress_;
};

}  // namespace klr
