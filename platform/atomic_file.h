// AtomicFile: writes a file beside its target and replaces the target only once every byte is
// on disk, so a failed write never destroys the previous good file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace klr {

class AtomicFile {
public:
    enum class Result { Ok, WriteFailed, ReplaceFailed };
    // Where a save can fail: creating the temporary file, putting its bytes on disk, replacing
    // the target.
    enum class Stage { Create, Flush, Replace };
    // Stands in for a full disk or a refused folder: a hook that returns an error number fails
    // that stage as the system would. Null removes it.
    static void SetFaultHook(std::function<int(Stage)> hook);

    AtomicFile() = default;
    ~AtomicFile();  // an uncommitted temporary file is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file in the target's folder. False when the folder cannot be
    // written, the target is a folder, or an existing target is not writable.
    bool Open(const std::string& target);
    std::FILE* Stream() { return file_; }
    // Flushes and syncs the temporary file, then renames it over the target.
    Result Commit();
    // Drops the temporary file and leaves the target as it was.
    void Discard();
    // Why the last Open or Commit failed, in the system's words; empty after a success.
    const std::string& Cause() const { return cause_; }

private:
    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    int keepMode_ = -1;  // the replaced file's permission bits
    std::string cause_;
};

}  // namespace klr
