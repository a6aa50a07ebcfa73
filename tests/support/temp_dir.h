// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace klr::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path of a file inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);

// Folder of the built programs and their data files, with a trailing '/'.
inline std::string BinDir() { return std::string(KLR_BIN_DIR) + "/"; }
inline std::string SourceDir() { return std::string(KLR_SOURCE_DIR) + "/"; }

}  // namespace klr::test
