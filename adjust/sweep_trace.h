// What a band-pass filter sweep read: the signal detector against the filter value for each
// point, the first and last peak positions and the value chosen, kept after the sweep.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace klr {

struct SweepCurve {
    std::vector<std::pair<int, int>> samples;  // filter value, reading
    int firstPeak = 0;
    int lastPeak = 0;
    int chosen = 0;
    bool finished = false;
};

struct SweepTrace {
    std::array<SweepCurve, 4> curves;  // T1..T4
    unsigned revision = 0;             // grows with every change, so a plot knows to redraw

    bool Empty() const;
    // "point,value,reading,first_peak,last_peak,chosen", one row per sample; the last three
    // are empty until the point's sweep has finished.
    std::string Csv() const;
};

}  // namespace klr
