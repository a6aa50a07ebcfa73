// Telling the file to open from the other start arguments.
#include "shell/start_arguments.h"

#include "shell/maker_mode.h"

namespace klr {

std::optional<std::string> FileArgument(const std::vector<std::string>& args) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty() || a[0] == '-' || HasMakerSwitch({a})) continue;
        return a;
    }
    return std::nullopt;
}

}  // namespace klr
