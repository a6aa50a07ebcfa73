// Steps as byte changes against a baseline copy of the image.
#include "shell/undo_history.h"

namespace klr {

void UndoHistory::Reset(const cmcEeprom& image) {
    undo_.clear();
    redo_.clear();
    // The baseline is what every later comparison measures against; without it, steps would hold
    // differences from a stale image.
    baseline_.Assign(image);
}

// Comparing also copies each differing byte into the baseline, so afterwards the baseline equals
// image and the same differences are never returned twice; changes come in ascending address
// order.
std::vector<UndoHistory::ByteChange> UndoHistory::ChangesSinceBaseline(const cmcEeprom& image) {
    std::vector<ByteChange> changes;
    // Reset also clears both step lists, so a size change returns no changes and Record reports
    // false.
    if (image.Size() != baseline_.Size()) {
        // Another size cannot be stepped back to: the image starts afresh.
        Reset(image);
        return changes;
    }
    const std::uint8_t* now = image.Data();
    std::uint8_t* then = baseline_.Data();
    for (int a = 0; a < image.Size(); ++a) {
        if (now[a] == then[a]) continue;
        changes.push_back({a, then[a], now[a]});
        then[a] = now[a];
    }
    return changes;
}

bool UndoHistory::Record(const cmcEeprom& image, const std::string& name, const UndoPlace& place) {
    std::vector<ByteChange> changes = ChangesSinceBaseline(image);
    if (changes.empty()) return false;
    undo_.push_back({name, place, std::move(changes)});
    redo_.clear();
    while (undo_.size() > limit_) undo_.pop_front();
    return true;
}

void UndoHistory::Absorb(const cmcEeprom& image) {
    std::vector<ByteChange> changes = ChangesSinceBaseline(image);
    // Without any step the differences are already folded into the baseline by the call above, so
    // they become the starting point and no undo reaches behind them.
    if (changes.empty() || undo_.empty()) return;
    std::vector<ByteChange>& last = undo_.back().changes;
    for (const ByteChange& c : changes) {
        bool merged = false;
        for (ByteChange& held : last) {
            // A byte already in the step keeps its earliest before and takes the newest after, so
            // undo still restores the value from before the whole step.
            if (held.address == c.address) {
                held.after = c.after;
                merged = true;
                break;
            }
        }
        if (!merged) last.push_back(c);
    }
    redo_.clear();
}

std::size_t UndoHistory::StoredBytes() const {
    std::size_t n = 0;
    // Counts the name characters and the ByteChange records only, not container overhead.
    for (const Step& s : undo_) n += s.name.size() + s.changes.size() * sizeof(ByteChange);
    for (const Step& s : redo_) n += s.name.size() + s.changes.size() * sizeof(ByteChange);
    return n;
}

std::optional<UndoPlace> UndoHistory::Undo(cmcEeprom& image) {
    // Pending edits become an unnamed step first, so this undo takes back those edits rather than
    // the step before them.
    Record(image, "", {});
    if (undo_.empty()) return std::nullopt;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Each byte is written to both image and baseline, keeping them equal so the next comparison
    // finds nothing left over.
    for (auto c = step.changes.rbegin(); c != step.changes.rend(); ++c) {
        image.SetByte(c->address, c->before);
        baseline_.SetByte(c->address, c->before);
    }
    UndoPlace place = step.place;
    redo_.push_back(std::move(step));
    return place;
}

std::optional<UndoPlace> UndoHistory::Redo(cmcEeprom& image) {
    if (!image.Equals(baseline_)) {
        // An edit not yet recorded ends the redo steps, as any new edit does.
        Record(image, "", {});
        return std::nullopt;
    }
    if (redo_.empty()) return std::nullopt;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    // Applied in recorded order; the step returns to the undo list and can be undone again.
    for (const ByteChange& c : step.changes) {
        image.SetByte(c.address, c.after);
        baseline_.SetByte(c.address, c.after);
    }
    UndoPlace place = step.place;
    undo_.push_back(std::move(step));
    return place;
}

}  // namespace klr
