// The adjust utility's settings file, $XDG_CONFIG_HOME/klr52m/KLR52MADJ.ini (an installed program
// cannot write beside itself): sections of key=text.
#pragma once

#include <ctime>
#include <string>

namespace klr {

inline constexpr const char* kAdjustSettingsName = "KLR52MADJ.ini";

class clsCmcProfileIO {
public:
    clsCmcProfileIO();

    std::string Section;

    // Folder the file lives in; the user's settings folder unless set.
    void SetCurrentPath(const std::string& folder) { path_ = folder; }
    const std::string& Path() const { return path_; }
    std::string Name() const { return kAdjustSettingsName; }
    // Folder and file name with one separator between them.
    std::string GetMyProfile() const;
    std::string FullPath() const { return GetMyProfile(); }

    // Values are kept as text: numbers as decimal, true/false as "1"/"0", dates as
    // "yyyy.mm.dd-hh:mm:ss". A failed write leaves the previous file as it was.
    bool saveData(const std::string& key, const std::string& value);
    bool saveData(const std::string& key, const char* value) { return saveData(key, std::string(value)); }
    bool saveData(const std::string& key, long value);
    bool saveData(const std::string& key, int value) { return saveData(key, static_cast<long>(value)); }
    bool saveData(const std::string& key, bool value);
    bool saveData(const std::string& key, const std::tm& value);
    // The file and the system's cause of the last failed save; empty after a success.
    const std::string& LastError() const { return lastError_; }

    // Reads the key of Section; the default when the key (or the file) is missing or the text
    // does not convert to the value's type.
    void loadData(const std::string& key, std::string& value, const std::string& def) const;
    void loadData(const std::string& key, long& value, long def) const;
    void loadData(const std::string& key, int& value, int def) const;
    void loadData(const std::string& key, bool& value, bool def) const;
    void loadData(const std::string& key, std::tm& value, const std::tm& def) const;

    static std::string StripTerminator(const std::string& text);
    static std::string GetFileName(const std::string& fullName);
    static std::string GetPathName(const std::string& fullName);
    static std::string UCase16(const std::string& text);
    static std::string DateText(const std::tm& value);

private:
    bool ReadText(const std::string& key, std::string& text) const;
    std::string path_;
    std::string lastError_;
};

}  // namespace klr
