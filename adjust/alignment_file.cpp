// Alignment files over the INI reader and writer.
#include "adjust/alignment_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ini_file.h"

namespace klr {

namespace {
constexpr const char* kHead = "Alignment";
constexpr const char* kValues = "Values";
}  // namespace

// Keys are written in StoredValues() order and pairing stops at the shorter of the table and
// file.values, so surplus values are dropped and a short snapshot leaves later keys unwritten.
bool SaveAlignment(const std::string& path, const AlignmentFile& file, std::string& error) {
    IniFile ini;
    ini.Set(kHead, "Model", file.model);
    ini.Set(kHead, "SubWord", file.subWord);
    ini.Set(kHead, "Date", file.date);
    const auto& table = StoredValues();
    for (std::size_t i = 0; i < table.size() && i < file.values.size(); ++i)
        ini.Set(kValues, table[i].key, std::to_string(file.values[i]));
    // errno is cleared first so that a stale code from an earlier call is never reported; if Save
    // fails without setting it, the generic cause is used.
    errno = 0;
    if (ini.Save(path)) return true;
    error = "Cannot save the alignment file " + path + ": " +
            (errno ? std::strerror(errno) : std::string("the file could not be written")) + ".";
    return false;
}

bool LoadAlignment(const std::string& path, AlignmentFile& file, std::string& error) {
    IniFile ini;
    errno = 0;
    if (!ini.Load(path)) {
        error = "Cannot read the alignment file " + path + ": " +
                (errno ? std::strerror(errno) : std::string("the file could not be read")) + ".";
        return false;
    }
    const std::string* model = ini.Get(kHead, "Model");
    // Only the model and the [Values] section are required; SubWord and Date may be absent and
    // then load as empty strings.
    if (!model || !ini.HasSection(kValues)) {
        error = path + " is not an alignment file: it has no [Alignment] model or no [Values].";
        return false;
    }
    file.model = *model;
    const std::string* sub = ini.Get(kHead, "SubWord");
    const std::string* date = ini.Get(kHead, "Date");
    file.subWord = sub ? *sub : "";
    file.date = date ? *date : "";
    // The snapshot is rebuilt in table order, one entry per StoredValues() key; on a failure
    // inside the loop, file keeps the model, sub-word, date and the values read so far.
    file.values.clear();
    for (const StoredValue& v : StoredValues()) {
        const std::string* text = ini.Get(kValues, v.key);
        char* end = nullptr;
        long value = text ? std::strtol(text->c_str(), &end, 10) : 0;
        const long low = v.isSigned ? -128 : 0, high = v.isSigned ? 127 : 255;
        // Each key must exist and be an entire decimal number within the byte range: for a signed
        // key "-12" passes, while "200", "12x" and an empty text are all rejected.
        if (!text || text->empty() || *end != '\0' || value < low || value > high) {
            error = "The alignment file " + path + " has no valid value for " + v.key + " (" +
                    std::to_string(low) + " to " + std::to_string(high) + ").";
            return false;
        }
        file.values.push_back(static_cast<int>(value));
    }
    return true;
}

}  // namespace klr
