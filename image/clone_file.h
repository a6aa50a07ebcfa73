// cmcHcfFile: the clone data file (header, comment, map revision, hex data lines) and the
// acceptance checks applied to an image taken from a file or from the radio.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/eeprom.h"

namespace klr {

enum class FileErr {
    None = 0,
    FileOpen = 1,
    FileAccess = 2,
    Model = 3,
    Extra = 4,
    MapRev = 5,
    Format = 6,
    Coverage = 7,
    Data = 8,
    Newer = 9,
};

constexpr int kModelCode = 0x2457;
constexpr int kMapRevision = 5;
// The image's data revision byte and its two 16-byte clone comment fields.
constexpr int kDataRevisionAddress = 0x112F;
constexpr int kCommentField1 = 0x0240;
constexpr int kCommentField2 = 0x0250;
constexpr int kCommentFieldLength = 16;

// Inclusive address range written by SaveImage.
struct AddressRange {
    int first;
    int last;
};

class cmcHcfFile {
public:
    using MapRevCheckFn = std::function<bool(int mapRevision)>;

    static constexpr int kPieceLength = 767;  // longer lines are read as several lines

    void SetImage(cmcEeprom& image) { image_ = &image; }
    void SetModelCode(int code) { modelCode_ = code; }
    void SetExtraCode(int code) { extraCode_ = code; }
    void SetComment(const std::string& comment) { comment_ = comment; }
    void SetLineBytes(int n) { lineBytes_ = n; }
    void SetMapRev(int revision) { mapRev_ = revision; }
    void SetMapRevCheck(MapRevCheckFn check) { mapRevCheck_ = std::move(check); }
    int MapRev() const { return mapRev_; }

    // Both show the code's message for a failure before returning it.
    // The ranges end at the first pair that is reversed or leaves the image.
    FileErr SaveImage(const std::string& path, const std::vector<AddressRange>& ranges);
    // A failed load leaves the image exactly as it was.
    FileErr LoadImage(const std::string& path);

    // True when the image is refused.
    static bool CheckSignature(const cmcEeprom& image, bool checkMakerText);
    static bool CheckNewer(const cmcEeprom& image);
    // The comment saved with an image: its two 16-byte clone comment fields.
    static std::string CommentFromImage(const cmcEeprom& image);

    // Headline, the file and the system's cause when given, and the code's text from the
    // overlay; empty for None.
    static std::string Message(FileErr code, const std::string& path = {}, const std::string& cause = {});
    // The message box for a failure (nothing for None).
    static void ShowMessage(FileErr code, const std::string& path = {}, const std::string& cause = {});

private:
    FileErr Write(const std::string& path, const std::vector<AddressRange>& ranges);
    FileErr Read(const std::string& path);
    FileErr CheckHeader(const std::string& line) const;

    cmcEeprom* image_ = nullptr;
    int modelCode_ = 0;
    int extraCode_ = 0;
    std::string comment_;
    int lineBytes_ = 16;
    int mapRev_ = -1;
    MapRevCheckFn mapRevCheck_;
};

}  // namespace klr
