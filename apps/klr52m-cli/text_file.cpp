// Whole text files, their faults in plain words.
#include "apps/klr52m-cli/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace klr::cli {

// Binary mode reads the bytes unchanged. errno is read right after the failed open for the
// message. On failure text is left untouched.
bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "klr52m-cli: cannot read '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// trunc replaces any earlier content. Each step runs only while the stream is good, and close is
// included so a failure while flushing is also reported.
bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (out) out.close();
    if (!out) {
        std::fprintf(stderr, "klr52m-cli: cannot write '%s': %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace klr::cli
