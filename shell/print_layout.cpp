// Page geometry of a printout.
#include "shell/print_layout.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace klr {

namespace {

// Millimetres per inch inverted (1/25.4); multiplied by dots per inch it gives pixels per
// millimetre.
constexpr double kInchesPerMm = 0.03937007874015748;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// std::from_chars takes no plus sign, hence the strip; it reads the number at the front and
// ignores the rest, so "12mm" gives 12. Unreadable, infinite and negative values give 0.
double Number(std::string_view field) {
    field = Trim(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || !std::isfinite(v) || v < 0) return 0;
    return v;
}

// Held to the range of int: a rounded value past it would be undefined.
int Round(double v) {
    constexpr double kLimit = 2147483647.0;
    return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit)));
}

}  // namespace

// Fields past the fourth are ignored and missing ones stay 0: "10, 15" gives left 10, top 15,
// right 0, bottom 0.
PrintMargins ParseMargins(std::string_view text) {
    double values[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',');
        values[i] = Number(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return {values[0], values[1], values[2], values[3]};
}

Rect PageRect(const PrintMargins& m, int pageWidth, int pageHeight, int dpiY) {
    // At 600 dpi k is about 23.62, so a 10 mm margin is 236 pixels; right and bottom are measured
    // inward from the page's far edges.
    const double k = dpiY * kInchesPerMm;
    return {Round(m.left * k), Round(m.top * k), Round(pageWidth - m.right * k),
            Round(pageHeight - m.bottom * k)};
}

int PrinterFontHeight(int points, int dpiY) {
    // Rounded points x dpi / 72, halves away from zero.
    long long p = static_cast<long long>(points) * dpiY;
    // Division truncates toward zero, so half of 72 is added first: 10 points at 300 dpi give
    // (3000 + 36) / 72 = 42. The clamp keeps the negation inside int.
    long long q = (p >= 0 ? p + 36 : p - 36) / 72;
    return -static_cast<int>(std::clamp<long long>(q, -INT_MAX, INT_MAX));
}

PrintFrame LayOutFrame(const Rect& p, int fh, int headingWidth, int makerWidth) {
    PrintFrame f;
    f.fh = fh;
    // An fh of 42 gives 4.2 + 1, rounded to 5.
    f.a = Round(fh * 0.1 + 1);
    const int a = f.a;
    f.titleX = p.left;
    f.titleY = p.top;
    f.headingX = p.right - 1 - headingWidth;
    f.revisionX = p.left;
    // Each bar is one unit thick with one unit before it, and the body begins four units beyond
    // each bar.
    f.topBar = {p.left, p.top + fh + a, p.right, p.top + fh + 2 * a};
    f.makerX = p.right - 1 - makerWidth;
    f.makerY = p.bottom - fh - 1;
    f.bottomBar = {p.left, p.bottom - fh - 2 * a, p.right, p.bottom - fh - a};
    f.body = {p.left, p.top + fh + 6 * a, p.right, p.bottom - fh - 6 * a};
    return f;
}

std::optional<int> FitFontHeight(int h, const Rect& body, int gridWidth, int gridHeight) {
    // Both sizes are held at 1 or more so the scale below never divides by zero.
    const int gw = std::max(1, gridWidth);
    const int gh = std::max(1, gridHeight);
    if (body.left + gw <= body.right && body.top + gh <= body.bottom) return std::nullopt;
    // The tighter ratio is applied to h's size whatever its sign: a body 1000 high, a grid 1250
    // high and a width ratio of 0.9 give 0.8, so h = -42 becomes 34.
    const double scale =
        std::min(static_cast<double>(body.Height()) / gh, static_cast<double>(body.Width()) / gw);
    // A body too small for anything still prints, in the smallest font rather than none.
    return std::max(1, Round(std::abs(h) * scale));
}

ProgressLayout LayOutProgress(int messageWidth, int messageHeight, int buttonHeight) {
    ProgressLayout l;
    // A message of 200 x 20 and a button height of 30 give a 400 x 150 client, the message at y 40
    // to 60, and a 240-wide button at y 105 to 135, half a button height above the bottom.
    l.clientWidth = 2 * messageWidth;
    l.clientHeight = 3 * (messageHeight + buttonHeight);
    const int left = (l.clientWidth - messageWidth) / 2;
    l.message = {left, 2 * messageHeight, left + messageWidth, 3 * messageHeight};
    const int buttonWidth = Round(1.2 * messageWidth);
    const int buttonLeft = (l.clientWidth - buttonWidth) / 2;
    const int buttonTop = l.clientHeight - Round(1.5 * buttonHeight);
    l.button = {buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight};
    return l;
}

}  // namespace klr
