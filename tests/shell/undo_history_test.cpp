// The undo history on a bare image: steps keep only their bytes, undo and redo walk back and
// forth through states the image was really in, a new edit drops the redo steps, the bound.
#include "shell/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klr {
namespace {

class History : public testing::Test {
protected:
    History() : image_(256) { history_.Reset(image_); }

    // Sets bytes, records the step and returns the image as it then was.
    std::vector<std::uint8_t> Edit(const std::string& name, std::vector<std::pair<int, std::uint8_t>> bytes) {
        for (auto [a, v] : bytes) image_.SetByte(a, v);
        EXPECT_TRUE(history_.Record(image_, name, {"S", bytes.front().first, 0}));
        return Bytes();
    }
    std::vector<std::uint8_t> Bytes() const { return {image_.Data(), image_.Data() + image_.Size()}; }

    cmcEeprom image_;
    UndoHistory history_;
};

TEST_F(History, UndoAndRedoWalkThroughEveryState) {
    const std::vector<std::uint8_t> start = Bytes();
    const std::vector<std::uint8_t> one = Edit("one", {{3, 1}});
    const std::vector<std::uint8_t> two = Edit("two", {{3, 2}, {200, 9}});
    EXPECT_EQ(history_.UndoName(), "two");

    std::optional<UndoPlace> place = history_.Undo(image_);
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, (UndoPlace{"S", 3, 0}));
    EXPECT_EQ(Bytes(), one);
    EXPECT_EQ(history_.RedoName(), "two");
    ASSERT_TRUE(history_.Undo(image_));
    EXPECT_EQ(Bytes(), start);
    EXPECT_FALSE(history_.Undo(image_));
    ASSERT_TRUE(history_.Redo(image_));
    ASSERT_TRUE(history_.Redo(image_));
    EXPECT_EQ(Bytes(), two);
    EXPECT_FALSE(history_.Redo(image_));
    // Two steps of three changed bytes: the history holds those, not copies of the image.
    EXPECT_LT(history_.StoredBytes(), 64u);
}

TEST_F(History, ANewEditDropsTheRedoSteps) {
    Edit("one", {{1, 1}});
    Edit("two", {{2, 2}});
    history_.Undo(image_);
    Edit("three", {{5, 5}});
    EXPECT_FALSE(history_.CanRedo());
    EXPECT_EQ(history_.UndoName(), "three");
    // An edit not recorded yet also ends the redo steps, and undo takes it back first.
    history_.Undo(image_);
    image_.SetByte(7, 7);
    EXPECT_FALSE(history_.Redo(image_));
    EXPECT_FALSE(history_.CanRedo());
    history_.Undo(image_);
    EXPECT_EQ(image_.GetByte(7), 0);
    EXPECT_EQ(image_.GetByte(1), 1);
}

TEST_F(History, NothingChangedRecordsNothing) {
    EXPECT_FALSE(history_.Record(image_, "none", {}));
    image_.SetByte(4, 4);
    image_.SetByte(4, 0);
    EXPECT_FALSE(history_.Record(image_, "back", {}));
    EXPECT_FALSE(history_.CanUndo());
}

TEST_F(History, ConformanceJoinsTheLastStep) {
    // Without a step, the program's own changes are the starting point: nothing to undo.
    image_.SetByte(9, 9);
    history_.Absorb(image_);
    EXPECT_FALSE(history_.CanUndo());
    const std::vector<std::uint8_t> start = Bytes();
    Edit("edit", {{1, 1}});
    image_.SetByte(1, 2);  // conformance corrects the edited byte and another one
    image_.SetByte(10, 10);
    history_.Absorb(image_);
    const std::vector<std::uint8_t> conformed = Bytes();
    history_.Undo(image_);
    EXPECT_EQ(Bytes(), start);
    history_.Redo(image_);
    EXPECT_EQ(Bytes(), conformed);
}

TEST_F(History, TheOldestStepsGoFirst) {
    UndoHistory bounded(3);
    bounded.Reset(image_);
    for (int k = 1; k <= 5; ++k) {
        image_.SetByte(k, static_cast<std::uint8_t>(k));
        bounded.Record(image_, "step " + std::to_string(k), {});
    }
    EXPECT_EQ(bounded.UndoCount(), 3u);
    while (bounded.Undo(image_)) {}
    // Steps 1 and 2 stay: they fell out of the history.
    EXPECT_EQ(image_.GetByte(1), 1);
    EXPECT_EQ(image_.GetByte(2), 2);
    EXPECT_EQ(image_.GetByte(3), 0);
    EXPECT_GE(UndoHistory::kDefaultLimit, 200u);
}

}  // namespace
}  // namespace klr
