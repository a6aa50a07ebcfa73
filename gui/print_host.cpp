// The printing service in Qt. Fonts are sized in the printer's pixels and measured on the
// printer itself, so the fitting passes see the widths the page gets.
#include "gui/print_host.h"

#include <QApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QThread>
#include <QWidget>
#include <QStandardPaths>

#include "gui/print_progress.h"

namespace klr {

namespace {

QString Text(std::string_view text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (s.contains(QChar::ReplacementCharacter)) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return s;
}

// On paper only plain colours matter; system colours take their usual light-theme values.
QColor PaperColour(Colour c) {
    if (IsSystemColour(c)) {
        switch (c) {
        case kClWindow:
        case kClHighlightText: return Qt::white;
        case kClBtnFace: return QColor(0xF0, 0xF0, 0xF0);
        case kClGrayText: return QColor(0x6D, 0x6D, 0x6D);
        default: return Qt::black;
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont PrinterFont(const cmcFont& font, QPaintDevice* device) {
    QFont f(Text(font.face));
    f.setPixelSize(std::max(1, font.PixelHeight()));
    f.setBold(font.styles & fsBold);
    f.setItalic(font.styles & fsItalic);
    f.setUnderline(font.styles & fsUnderline);
    f.setStrikeOut(font.styles & fsStrikeOut);
    if (font.pitch == fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    return QFont(f, device);
}

}  // namespace

const PrinterTextMetrics::Entry& PrinterTextMetrics::Find(const cmcFont& font) const {
    Key key{font.face, font.PixelHeight(), font.styles, font.pitch};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        QFont f = PrinterFont(font, device_);
        it = cache_.emplace(key, std::make_unique<Entry>(Entry{f, QFontMetrics(f, device_)})).first;
    }
    return *it->second;
}

const QFont& PrinterTextMetrics::Font(const cmcFont& font) const { return Find(font).font; }
const QFontMetrics& PrinterTextMetrics::Metrics(const cmcFont& font) const { return Find(font).metrics; }

int PrinterTextMetrics::LineWidth(const cmcFont& font, std::string_view line) const {
    return Find(font).metrics.horizontalAdvance(Text(line));
}

int PrinterTextMetrics::LineHeight(const cmcFont& font) const { return Find(font).metrics.height(); }

bool QtPrinterDevice::BeginDoc() {
    if (painter_.isActive()) return true;
    return painter_.begin(&printer_);
}

void QtPrinterDevice::EndDoc() {
    if (painter_.isActive()) painter_.end();
}

void QtPrinterDevice::FillRect(const Rect& rect, Colour colour) {
    if (!painter_.isActive()) return;
    painter_.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), PaperColour(colour));
}

void QtPrinterDevice::FillPolygon(const std::vector<Point>& points, Colour colour) {
    if (!painter_.isActive()) return;
    QPolygon polygon;
    for (const Point& p : points) polygon << QPoint(p.x, p.y);
    painter_.save();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(PaperColour(colour));
    painter_.drawPolygon(polygon);
    painter_.restore();
}

void QtPrinterDevice::DrawText(int x, int y, const cmcFont& font, Colour colour, std::string_view text) {
    if (!painter_.isActive() || text.empty()) return;
    painter_.setFont(metrics_.Font(font));
    painter_.setPen(PaperColour(colour));
    painter_.drawText(x, y + metrics_.Metrics(font).ascent(), Text(text));
}

void QtPrinterDevice::SetClip(const Rect& clip) {
    if (painter_.isActive()) painter_.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
}

void QtPrinterDevice::ClearClip() {
    if (painter_.isActive()) painter_.setClipping(false);
}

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
    device_ = std::make_unique<QtPrinterDevice>(*printer_);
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

void QtPrintService::OpenProgress(const std::string& caption, const std::string& message, const std::string& button,
                                  std::function<void()> cancel) {
    CloseProgress();
    progress_ = new cuiPrintProgress(main_, Text(caption), Text(message), Text(button), std::move(cancel));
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

std::unique_ptr<QPrinter> MakePdfPrinter(const std::string& path, int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(dpi);
    printer->setFullPage(true);
    printer->setCopyCount(1);
    return printer;
}

}  // namespace klr
