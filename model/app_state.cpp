// indAppState: images sized once, and the one-entry clipboard.
#include "model/app_state.h"

#include <cstring>

namespace klr {

// Both images get their size once here; the cell handler relies on their storage never moving.
indAppState::indAppState() : MainImage(kImageSize), TemplateImage(kImageSize) {}

void indAppState::SetClip(int kind, const std::uint8_t* bytes, int length) {
    // Null bytes or a negative length keep an empty copy, still under the given kind.
    if (!bytes || length < 0) length = 0;
    clip_.assign(bytes, bytes + length);
    clipKind_ = kind;
}

bool indAppState::CanPaste(int kind, int length) const {
    // kClipNone never pastes, even when asked for that kind.
    return clipKind_ != kClipNone && kind == clipKind_ && length == ClipLength();
}

std::vector<InputNote> indAppState::TakeInputNotes() {
    std::vector<InputNote> notes;
    // The swap empties the list, so each note is handed out only once.
    notes.swap(inputNotes_);
    return notes;
}

bool indAppState::GetClip(int kind, std::uint8_t* destination, int length) const {
    if (!CanPaste(kind, length)) return false;
    // A matching empty copy succeeds without touching destination.
    if (length > 0) std::memcpy(destination, clip_.data(), static_cast<size_t>(length));
    return true;
}

}  // namespace klr
