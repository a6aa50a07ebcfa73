// What every fuzz harness shares: the fatal path turned into an exception the harness can catch
// where an input may rightly stop the program, and inputs written to a file for the loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/ui_services.h"

namespace klr::fuzz {

struct FatalStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Answers every question OK, says nothing, and throws FatalStop where the program would end.
class QuietUi : public UiServices {
public:
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
        return answer;
    }
    void ShowFatal(const std::string&, const std::string& text) override { throw FatalStop(text); }
    MsgAnswer answer = MsgAnswer::Ok;
};

// Installs a QuietUi for the life of the harness process.
QuietUi& InstallQuietUi();

// Writes the input to a file of this process (the same path every call) and returns its path.
std::string InputFile(const std::uint8_t* data, std::size_t size, const char* suffix);

// The installed data folder of the build (overlay and initial files).
std::string DataFolder();

}  // namespace klr::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
