// The sweep's readings as a table.
#include "adjust/sweep_trace.h"

namespace klr {

bool SweepTrace::Empty() const {
    // A trace counts as empty until some curve has a sample; a finished curve without samples
    // still counts as empty.
    for (const SweepCurve& c : curves)
        if (!c.samples.empty()) return false;
    return true;
}

std::string SweepTrace::Csv() const {
    std::string text = "point,value,reading,first_peak,last_peak,chosen\n";
    for (std::size_t p = 0; p < curves.size(); ++p) {
        const SweepCurve& c = curves[p];
        // The peak columns are filled only once the curve has finished. Otherwise two commas leave
        // the last three fields empty while keeping six columns.
        const std::string peaks = c.finished ? std::to_string(c.firstPeak) + "," +
                                                   std::to_string(c.lastPeak) + "," + std::to_string(c.chosen)
                                             : ",,";
        for (auto [value, reading] : c.samples)
            text += "T" + std::to_string(p + 1) + "," + std::to_string(value) + "," +
                    std::to_string(reading) + "," + peaks + "\n";
    }
    return text;
}

}  // namespace klr
