// A paged Qt paint device (printer or PDF writer) as the printing logic's PrinterDevice; Qt Gui only.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "sheets/text_metrics.h"
#include "shell/printer_device.h"

namespace klr {

// Cell fonts measured in the printer's own pixels.
class PrinterTextMetrics : public TextMetrics {
public:
    // Does not own the device; it must outlive this object.
    explicit PrinterTextMetrics(QPaintDevice* device) : device_(device) {}
    int LineWidth(const cmcFont& font, std::string_view line) const override;
    int LineHeight(const cmcFont& font) const override;
    const QFont& Font(const cmcFont& font) const;
    const QFontMetrics& Metrics(const cmcFont& font) const;

private:
    // Font and its metrics are built once per key and reused.
    struct Entry {
        QFont font;
        QFontMetrics metrics;
    };
    using Key = std::tuple<std::string, int, int, int>;
    // Creates the entry on first use of a font.
    const Entry& Find(const cmcFont& font) const;
    QPaintDevice* device_;
    // mutable so that const measuring calls can fill the cache.
    mutable std::map<Key, std::unique_ptr<Entry>> cache_;
};

class QtPagedDevice : public PrinterDevice {
public:
    // Metrics measure on the same device the painter draws on, so fitted widths match the page.
    explicit QtPagedDevice(QPagedPaintDevice& device) : device_(device), metrics_(&device) {}
    int PageWidth() const override { return device_.width(); }
    int PageHeight() const override { return device_.height(); }
    int DpiY() const override { return device_.logicalDpiY(); }
    bool BeginDoc() override;
    // Passed straight to the device, without checking that BeginDoc ran.
    void NewPage() override { device_.newPage(); }
    void EndDoc() override;
    const TextMetrics& Metrics() const override { return metrics_; }
    void FillRect(const Rect& rect, Colour colour) override;
    void FillPolygon(const std::vector<Point>& points, Colour colour) override;
    void DrawText(int x, int y, const cmcFont& font, Colour colour, std::string_view text) override;
    void SetClip(const Rect& clip) override;
    void ClearClip() override;

private:
    QPagedPaintDevice& device_;
    PrinterTextMetrics metrics_;
    // Declared last, so it is destroyed first, before the metrics and while the device reference
    // still points at a live device.
    QPainter painter_;
};

}  // namespace klr
