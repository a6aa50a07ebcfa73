// Identify check and read check.
#include "shell/clone_checks.h"

#include <algorithm>

#include "image/clone_file.h"

namespace klr {

// Only a Success result is checked; an earlier failure passes through unchanged. The block's first
// byte must equal its own length, and only its first kRadioInfoSize bytes are copied.
void IdentifyCheck(cloneResult& result, std::array<std::uint8_t, kRadioInfoSize>& radioInfo) {
    if (result.code != CloneCode::Success) return;
    const cmcBuff& info = result.info;
    if (result.firstWord != kModelCode || info.Length() < kRadioInfoSize || info[0] != info.Length()) {
        result.code = CloneCode::IdentifyRejected;
        return;
    }
    std::copy(info.Data(), info.Data() + kRadioInfoSize, radioInfo.begin());
    if (radioInfo[35] != 5) result.code = CloneCode::IncompatibleModel;
}

void ReadCheck(cloneResult& result) {
    if (result.code != CloneCode::Success) return;
    // A whole image leaves a bitmap of 1025 bytes: one more than its 8192 bits need.
    if (result.received.Length() != kImageSize / 8 + 1 || result.image.Size() != kImageSize ||
        !AllReceived(result.received, 0, kImageSize - 1)) {
        result.code = CloneCode::ReadIncomplete;
    } else if (cmcHcfFile::CheckSignature(result.image, true)) {
        result.code = CloneCode::SignatureRejected;
    } else if (cmcHcfFile::CheckNewer(result.image)) {
        result.code = CloneCode::NewerData;
    }
}

}  // namespace klr
