// The printing service in Qt: a QPrinter as the printer (Qt's PDF file output counts as one),
// its setup dialog, and the progress window over the main window.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "sheets/text_metrics.h"
#include "shell/printer_device.h"

class QWidget;

namespace klr {

class cuiPrintProgress;

// Cell fonts measured in the printer's own pixels.
class PrinterTextMetrics : public TextMetrics {
public:
    explicit PrinterTextMetrics(QPaintDevice* device) : device_(device) {}
    int LineWidth(const cmcFont& font, std::string_view line) const override;
    int LineHeight(const cmcFont& font) const override;
    const QFont& Font(const cmcFont& font) const;
    const QFontMetrics& Metrics(const cmcFont& font) const;

private:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    using Key = std::tuple<std::string, int, int, int>;
    const Entry& Find(const cmcFont& font) const;
    QPaintDevice* device_;
    mutable std::map<Key, std::unique_ptr<Entry>> cache_;
};

class QtPrinterDevice : public PrinterDevice {
public:
    explicit QtPrinterDevice(QPrinter& printer) : printer_(printer), metrics_(&printer) {}
    int PageWidth() const override { return printer_.width(); }
    int PageHeight() const override { return printer_.height(); }
    int DpiY() const override { return printer_.logicalDpiY(); }
    bool BeginDoc() override;
    void NewPage() override { printer_.newPage(); }
    void EndDoc() override;
    const TextMetrics& Metrics() const override { return metrics_; }
    void FillRect(const Rect& rect, Colour colour) override;
    void FillPolygon(const std::vector<Point>& points, Colour colour) override;
    void DrawText(int x, int y, const cmcFont& font, Colour colour, std::string_view text) override;
    void SetClip(const Rect& clip) override;
    void ClearClip() override;

private:
    QPrinter& printer_;
    PrinterTextMetrics metrics_;
    QPainter painter_;
};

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

    // The setup dialog; tests replace it. Returns false on Cancel.
    std::function<bool(QPrinter& printer, QWidget* parent)> setupDialog;
    cuiPrintProgress* Progress() const;
    QPrinter* Printer() const { return printer_.get(); }

private:
    QPointer<QWidget> main_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QtPrinterDevice> device_;
    QPointer<cuiPrintProgress> progress_;
};

// A printer that writes a PDF file at the given resolution, on A4.
std::unique_ptr<QPrinter> MakePdfPrinter(const std::string& path, int dpi);

}  // namespace klr
