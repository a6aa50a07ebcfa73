// Maker mode: the access code typed in the about box and the command-line switch. The mode
// itself (EnterMakerMode) is the controller's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klr {

// The last seven characters typed in the about box, lower-cased. It lives as long as the
// controller, so the code may be typed over several openings of the box.
class AccessCodeBuffer {
public:
    static constexpr std::string_view kCode = "kestrel";
    // True when the characters typed so far end in the access code.
    bool Type(char ch);
    const std::string& Typed() const { return typed_; }

private:
    std::string typed_;
};

// The command-line switch, compared without regard to case.
constexpr std::string_view kMakerSwitch = "/kestrel";
bool HasMakerSwitch(const std::vector<std::string>& args);

}  // namespace klr
