// cmcHcfFile: reading and writing clone data files, and the acceptance checks.
#include "image/clone_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "image/signature.h"
#include "platform/atomic_file.h"
#include "platform/hex.h"
#include "platform/ui_services.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

const char* TextIndex(FileErr code) {
    switch (code) {
    case FileErr::FileOpen: return "GI_Mess_FileErr_FileOpen";
    case FileErr::FileAccess: return "GI_Mess_FileErr_FileAccess";
    case FileErr::Model: return "GI_Mess_FileErr_Model";
    case FileErr::Extra: return "GI_Mess_FileErr_Extra";
    case FileErr::MapRev: return "GI_Mess_FileErr_MapRev";
    case FileErr::Format: return "GI_Mess_FileErr_Format";
    case FileErr::Coverage: return "GI_Mess_FileErr_Coverage";
    case FileErr::Data: return "GI_Mess_FileErr_Data";
    case FileErr::Newer: return "GI_Mess_FileErr_Newer";
    case FileErr::None: break;
    }
    return nullptr;
}

int HexField(const std::string& s, size_t at, size_t digits) {
    int v = 0;
    for (size_t i = 0; i < digits; ++i) v = v * 16 + HexDigitValue(s[at + i]);
    return v;
}

// Leading decimal digits from position `at`; 0 when there are none. Saturates instead of
// overflowing on a runaway number.
int LeadingDigits(const std::string& s, size_t at) {
    long long v = 0;
    for (size_t i = at; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(v);
}

// Reads the file as text lines in pieces of at most kPieceLength characters, each piece
// keeping its '\n'. CR LF reads as LF.
class PieceReader {
public:
    explicit PieceReader(std::FILE* f) : f_(f) {}
    bool Next(std::string& piece) {
        piece.clear();
        while (static_cast<int>(piece.size()) < cmcHcfFile::kPieceLength) {
            int c = std::getc(f_);
            if (c == EOF) break;
            if (c == '\r') {
                int n = std::getc(f_);
                if (n == '\n') {
                    c = '\n';
                } else if (n != EOF) {
                    std::ungetc(n, f_);
                }
            }
            piece += static_cast<char>(c);
            if (c == '\n') break;
        }
        return !piece.empty();
    }
    bool Failed() const { return std::ferror(f_) != 0; }

private:
    std::FILE* f_;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

FileErr cmcHcfFile::SaveImage(const std::string& path, const std::vector<AddressRange>& ranges) {
    cause_.clear();
    FileErr result = Write(path, ranges);
    // errno is saved around the message box so the caller still sees the value left by the file
    // operation.
    const int err = errno;
    ShowMessage(result, path, cause_);
    errno = err;
    return result;
}

FileErr cmcHcfFile::Write(const std::string& path, const std::vector<AddressRange>& ranges) {
    if (!image_) Fatal("Clone data file written without an image.");
    AtomicFile out;
    if (!out.Open(path)) {
        cause_ = out.Cause();
        return FileErr::FileOpen;
    }
    std::FILE* f = out.Stream();
    // A line break inside the comment would turn the rest of it into a data line.
    std::string comment = comment_;
    for (char& c : comment) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    // Header "%04X%04X": model 0x2457 with extra code 0 writes "24570000". Every line ends in CR
    // LF.
    bool ok = std::fprintf(f, "%04X%04X\r\n", modelCode_ & 0xFFFF, extraCode_ & 0xFFFF) > 0 &&
              std::fprintf(f, "#%s%s\r\n", "Comment=", comment.c_str()) > 0 &&
              std::fprintf(f, "#%s%d\r\n", "MapRev=", mapRev_) > 0;
    // Clamped to 1..255 because the count is written as two hex digits and line holds at most 255
    // data bytes.
    const int lineBytes = lineBytes_ < 1 ? 1 : (lineBytes_ > 255 ? 255 : lineBytes_);
    const std::uint8_t* data = image_->Data();
    for (const AddressRange& r : ranges) {
        if (!ok) break;
        // A reversed range or one leaving the image stops the loop, so every later range is
        // skipped as well.
        if (r.last < r.first || !image_->InRange(r.first) || !image_->InRange(r.last)) break;
        for (int a = r.first; a <= r.last && ok;) {
            // Lines break at multiples of lineBytes. With 16 and range 0x0005..0x0023: 11 bytes at
            // 0x0005, 16 at 0x0010, then 4 at 0x0020, cut by last - a + 1.
            int count = lineBytes - a % lineBytes;
            if (count > r.last - a + 1) count = r.last - a + 1;
            // Room for 4 address digits, 2 count digits, 510 data digits, CR LF and the NUL that
            // snprintf writes.
            char line[6 + 2 * 255 + 3];
            int n = std::snprintf(line, sizeof line, "%04X%02X", a, count);
            for (int i = 0; i < count; ++i)
                n += std::snprintf(line + n, sizeof line - n, "%02X", data[a + i]);
            line[n++] = '\r';
            line[n++] = '\n';
            ok = std::fwrite(line, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
            a += count;
        }
    }
    if (!ok) {
        cause_ = std::strerror(errno);
        return FileErr::FileAccess;  // the temporary file goes, the old file stays
    }
    if (out.Commit() == AtomicFile::Result::Ok) return FileErr::None;
    cause_ = out.Cause();
    return FileErr::FileAccess;
}

FileErr cmcHcfFile::LoadImage(const std::string& path) {
    if (!image_) Fatal("Clone data file read without an image.");
    // A snapshot of the image, restored on any failure, so a file rejected halfway leaves no mix
    // of old and new bytes.
    cmcEeprom before;
    before.Assign(*image_);
    cause_.clear();
    FileErr result = Read(path);
    if (result != FileErr::None) image_->Assign(before);
    const int err = errno;
    ShowMessage(result, path, cause_);
    errno = err;
    return result;
}

FileErr cmcHcfFile::CheckHeader(const std::string& line) const {
    // The header piece must be exactly eight characters plus LF. A CR LF ending has already been
    // read as LF.
    if (line.size() != 9) return FileErr::Format;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%04X%04X\n", modelCode_ & 0xFFFF, extraCode_ & 0xFFFF);
    for (int i = 0; i < 9; ++i) {
        char c = line[static_cast<size_t>(i)];
        // Each of the eight characters must be a decimal digit, otherwise the header is a Format
        // error. The first mismatch against the expected text names the model code (characters
        // 0-3) or the extra code (4-7).
        if (i < 8 && (c < '0' || c > '9')) return FileErr::Format;
        if (c != expected[i]) return i < 4 ? FileErr::Model : FileErr::Extra;
    }
    return FileErr::None;
}

FileErr cmcHcfFile::Read(const std::string& path) {
    // Opened in binary mode, so CR LF handling is left to PieceReader.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        cause_ = std::strerror(errno);
        return FileErr::FileOpen;
    }
    struct stat st {};
    if (::fstat(::fileno(file.get()), &st) != 0) {
        cause_ = std::strerror(errno);
        return FileErr::FileOpen;
    }
    // Opening a directory can succeed on POSIX systems, so it is rejected here with EISDIR as the
    // stated cause.
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        cause_ = std::strerror(EISDIR);
        return FileErr::FileOpen;
    }

    const int size = image_->Size();
    // One flag per image address, set by each data byte. Every address must be set for the load to
    // succeed.
    std::vector<bool> covered(static_cast<size_t>(size), false);
    PieceReader reader(file.get());
    std::string line;
    // An empty file is a Format error; a read error is FileAccess.
    if (!reader.Next(line)) return reader.Failed() ? FileErr::FileAccess : FileErr::Format;
    if (FileErr header = CheckHeader(line); header != FileErr::None) return header;

    bool seenData = false;
    while (reader.Next(line)) {
        if (line[0] == '#') {
            // Comment lines may appear anywhere. The revision is read at fixed offset 8, just
            // after "#MapRev=". A line with no digits there sets it to 0.
            if (line.find("MapRev=", 1) != std::string::npos) mapRev_ = LeadingDigits(line, 8);
            continue;
        }
        if (!seenData) {
            seenData = true;
            // The map revision is checked once, before the first data line, so a MapRev comment
            // after the data never affects the check. With no check function set, every file with
            // data fails MapRev.
            if (!mapRevCheck_ || !mapRevCheck_(mapRev_)) return FileErr::MapRev;
        }
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // 8 characters is the shortest line with one byte; 516 is 6 + 2 × 255, the longest.
        if (line.size() < 8 || line.size() > 516) return FileErr::Format;
        for (char c : line) {
            if (HexDigitValue(c) < 0) return FileErr::Format;
        }
        const int address = HexField(line, 0, 4);
        const int count = HexField(line, 4, 2);
        // "001002ABCD" is address 0x0010, count 2, and must be 6 + 4 = 10 characters long. The
        // length test above also rules out count 0.
        if (line.size() != 6 + 2 * static_cast<size_t>(count)) return FileErr::Format;
        if (!image_->InRange(address) || !image_->InRange(address + count - 1)) return FileErr::Format;
        for (int i = 0; i < count; ++i) {
            image_->SetByte(address + i,
                            static_cast<std::uint8_t>(HexField(line, 6 + 2 * static_cast<size_t>(i), 2)));
            // Overlapping lines are accepted; the later line's bytes win.
            covered[static_cast<size_t>(address + i)] = true;
        }
    }
    // A read error mid-file is reported as FileAccess rather than as a Coverage gap.
    if (reader.Failed()) return FileErr::FileAccess;
    for (bool c : covered) {
        if (!c) return FileErr::Coverage;
    }
    return FileErr::None;
}

bool cmcHcfFile::CheckSignature(const cmcEeprom& image, bool checkMakerText) {
    // Inverts HasSignature: the image is refused when the signature is not found.
    return !HasSignature(image, checkMakerText);
}

bool cmcHcfFile::CheckNewer(const cmcEeprom& image) {
    const std::string lockout = cmcGTex::Current().GetText("GI_Sys_LockoutNewerData", 0);
    // The lockout is off when the overlay text parses to 0, which includes empty or non-numeric
    // text.
    if (std::strtol(lockout.c_str(), nullptr, 10) == 0) return false;
    return image.InRange(kDataRevisionAddress) && image.Data()[kDataRevisionAddress] > 2;
}

std::string cmcHcfFile::CommentFromImage(const cmcEeprom& image) {
    // Each field is 16 bytes, with non-printable bytes turned to spaces. If the field lies outside
    // the image, ReadBlock copies nothing and the zeros become spaces.
    auto field = [&image](int at) {
        std::uint8_t raw[kCommentFieldLength] = {};
        image.ReadBlock(at, raw, kCommentFieldLength);
        std::string text(kCommentFieldLength, ' ');
        for (int i = 0; i < kCommentFieldLength; ++i) {
            if (raw[i] >= 32 && raw[i] <= 126) text[static_cast<size_t>(i)] = static_cast<char>(raw[i]);
        }
        return text;
    };
    auto trimRight = [](std::string& s) {
        auto end = s.find_last_not_of(' ');
        s.erase(end == std::string::npos ? 0 : end + 1);
    };
    // The first field is trimmed before the second is appended: "ABC" plus padding and "DEF" give
    // "ABCDEF". Leading spaces of the second field stay.
    std::string comment = field(kCommentField1);
    trimRight(comment);
    comment += field(kCommentField2);
    trimRight(comment);
    return comment;
}

std::string cmcHcfFile::Message(FileErr code, const std::string& path, const std::string& cause) {
    const char* index = TextIndex(code);
    if (!index) return {};
    cmcGTex& g = cmcGTex::Current();
    std::string where = path;
    // path, then ": cause" when both are given; the cause alone when there is no path.
    if (!cause.empty()) where += (where.empty() ? "" : ": ") + cause;
    // Headline, a blank line, the location block with its own blank line when present, then the
    // code's text.
    return g.GetText("GI_Mess_FileErr_Headline", 0) + "\n\n" + (where.empty() ? "" : where + "\n\n") +
           g.GetText(index, 0);
}

void cmcHcfFile::ShowMessage(FileErr code, const std::string& path, const std::string& cause) {
    if (code == FileErr::None) return;
    std::string text = Message(code, path, cause);
    Ui().MessageBox(cmcGTex::Current().GetText("GI_Sys_AppTitle", 0), text, MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace klr
