// Painting of the sweep plot: a fixed frame (filter value -128..127 across, reading 0..255 up)
// so that curves of different sweeps compare at a glance.
#include "adjust_gui/sweep_plot.h"

#include <QPainter>
#include <QPainterPath>

namespace klr {

namespace {
// The frame is fixed, not fitted to the data: the value axis always spans -128..127 and the
// reading axis 0..255, so any two sweeps land at the same places.
constexpr int kValueMin = -128, kValueMax = 127, kReadingMax = 255;
// Curve c (T1..T4) takes kColours[c] for its line, its peak markers and its legend entry.
const QColor kColours[4] = {QColor(0, 90, 200), QColor(200, 60, 0), QColor(0, 140, 60), QColor(150, 0, 150)};
}  // namespace

SweepPlot::SweepPlot(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void SweepPlot::SetTrace(const SweepTrace& trace) {
    // A held trace with the same revision is kept and not repainted; an empty held trace is always
    // replaced.
    if (trace.revision == trace_.revision && !trace_.Empty()) return;
    trace_ = trace;
    update();
}

void SweepPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = p.fontMetrics();
    // The left margin fits the widest reading label "255" plus 8 px, the top margin holds the
    // legend, and the bottom margin holds the value labels.
    const int left = fm.horizontalAdvance("255") + 8, bottom = fm.height() + 6, top = fm.height() + 6;
    const QRect area(left, top, width() - left - 8, height() - top - bottom);
    // If the widget is too small for a 20 px plot area, nothing is drawn, not even the frame.
    if (area.width() < 20 || area.height() < 20) return;
    auto x = [&](int value) {
        // Example: with an area 255 px wide, value 127 gives (127+128)*255/255 = 255 px, the right
        // edge, and -128 gives the left edge.
        return area.left() + (value - kValueMin) * area.width() / double(kValueMax - kValueMin);
    };
    // Readings grow upward: 0 sits on the bottom edge and 255 on the top edge; with a 255 px
    // height, 128 is 128 px above the bottom.
    auto y = [&](int reading) { return area.bottom() - reading * area.height() / double(kReadingMax); };

    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(area);
    p.setPen(palette().color(QPalette::Text));
    for (int v : {kValueMin, 0, kValueMax}) {
        const QString label = QString::number(v);
        p.drawText(QPointF(x(v) - fm.horizontalAdvance(label) / 2.0, area.bottom() + fm.ascent() + 3), label);
    }
    for (int r : {0, 128, kReadingMax}) p.drawText(QPointF(2, y(r) + fm.ascent() / 2.0), QString::number(r));
    if (trace_.Empty()) {
        p.drawText(area, Qt::AlignCenter, tr("No sweep yet: Enter on a BPF line starts one."));
        return;
    }

    QString legend;
    for (int c = 0; c < 4; ++c) {
        const SweepCurve& curve = trace_.curves[c];
        // A curve with no samples gets no line and no legend entry, so the entries after it move
        // left.
        if (curve.samples.empty()) continue;
        QPainterPath path;
        path.moveTo(x(curve.samples.front().first), y(curve.samples.front().second));
        for (auto [value, reading] : curve.samples) path.lineTo(x(value), y(reading));
        p.setPen(QPen(kColours[c], 1.5));
        p.drawPath(path);
        QString item = QString("T%1").arg(c + 1);
        // Only a finished curve gets dashed lines at its first and last peak, a thick line at the
        // chosen value, and these numbers in its legend.
        if (curve.finished) {
            p.setPen(QPen(kColours[c], 1, Qt::DashLine));
            for (int peak : {curve.firstPeak, curve.lastPeak})
                p.drawLine(QPointF(x(peak), area.top()), QPointF(x(peak), area.bottom()));
            p.setPen(QPen(kColours[c], 2.5));
            p.drawLine(QPointF(x(curve.chosen), area.top()), QPointF(x(curve.chosen), area.bottom()));
            item += QString(": peaks %1..%2, chosen %3")
                        .arg(curve.firstPeak)
                        .arg(curve.lastPeak)
                        .arg(curve.chosen);
        }
        p.setPen(kColours[c]);
        // Each legend entry starts after the measured width of all earlier entries, each of which
        // is followed by four spaces.
        const int at = left + fm.horizontalAdvance(legend);
        p.drawText(QPointF(at, fm.ascent() + 2), item);
        legend += item + "    ";
    }
}

}  // namespace klr
