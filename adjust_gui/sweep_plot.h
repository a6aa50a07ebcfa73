// The band-pass filter sweep drawn: the signal detector against the filter value, one curve per
// point T1..T4, with the first and last peak positions and the chosen value marked.
#pragma once

#include <QWidget>

#include "adjust/sweep_trace.h"

namespace klr {

class SweepPlot : public QWidget {
    Q_OBJECT
public:
    explicit SweepPlot(QWidget* parent = nullptr);

    void SetTrace(const SweepTrace& trace);
    const SweepTrace& Trace() const { return trace_; }
    QSize sizeHint() const override { return {480, 220}; }
    QSize minimumSizeHint() const override { return {240, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SweepTrace trace_;
};

}  // namespace klr
