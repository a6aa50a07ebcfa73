// UndoHistory: every change of the image as one step holding only the bytes it changed, named
// for the user ("Channels 3 Rx frequency") and placed at the cell to show again after an undo.
// Bounded: the oldest steps go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "image/eeprom.h"

namespace klr {

// The page and cell a step changed; an empty sheet for steps of no one cell (a clone read).
struct UndoPlace {
    std::string sheet;
    int col = -1;
    int row = -1;
    bool operator==(const UndoPlace&) const = default;
};

class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 500;

    explicit UndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Forgets every step; image is the new starting point (New, Open).
    void Reset(const cmcEeprom& image);
    // What changed in image since the last step becomes one step, and the redo steps are gone.
    // False (and nothing recorded) when nothing changed.
    bool Record(const cmcEeprom& image, const std::string& name, const UndoPlace& place);
    // Changes the program made on its own (conformance) join the last step, so undo and redo
    // never reach a state the image was not in; without a step they become the starting point.
    void Absorb(const cmcEeprom& image);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::string UndoName() const { return CanUndo() ? undo_.back().name : std::string(); }
    std::string RedoName() const { return CanRedo() ? redo_.back().name : std::string(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // Bytes held by every step: what the history costs.
    std::size_t StoredBytes() const;

    // Puts the last step's bytes back (or forward) into image; the step's place, none when there
    // is no step. Changes in image not yet recorded are recorded first as a step of their own.
    std::optional<UndoPlace> Undo(cmcEeprom& image);
    std::optional<UndoPlace> Redo(cmcEeprom& image);

private:
    struct ByteChange {
        int address;
        std::uint8_t before;
        std::uint8_t after;
    };
    struct Step {
        std::string name;
        UndoPlace place;
        std::vector<ByteChange> changes;
    };

    std::vector<ByteChange> ChangesSinceBaseline(const cmcEeprom& image);

    std::size_t limit_;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    cmcEeprom baseline_;  // the image as the last step left it
};

}  // namespace klr
