// Temporary folders and small file helpers for tests.
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace klr::test {

// mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the folder;
// pattern.data() is writable, so the folder name ends up in pattern.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klr-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner permissions are added back first so remove_all can enter a folder a test made
    // unreadable; the error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    std::string path = File(name);
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
}

// Reads the file as raw bytes, with no line-end translation.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace klr::test
