/*
 * Formats a time in the local time zone through localtime_r and strftime.
 */
#include "platform/local_time.h"

namespace klr {

std::string LocalTimeText(std::time_t when, const char* format) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    // strftime returns 0 when the result does not fit, which gives an empty string.
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

}  // namespace klr
