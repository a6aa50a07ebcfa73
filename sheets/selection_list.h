// Selection lists read straight from their definitions, without building a sheet: the text of
// a value, and Space/Backspace stepping through the values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klr {

class cmcGTex;

struct SelectionValue {
    int value;         // the value cell's index
    std::string text;  // its parameter when present, else its caption
    int line;          // line of the "_Cells" entry
    int column;        // cell position within the line
};

// The "Flex0" value cells of the list's lines as written (loops not expanded, fresh counters),
// in reading order: line by line from the top, each line from the left.
std::vector<SelectionValue> ReadSelectionList(cmcGTex& texts, const std::string& list);

// The text of the first value cell holding value; none when there is no such cell.
std::optional<std::string> SelectionText(cmcGTex& texts, const std::string& list, int value);

// The next (Space) or previous (Backspace) value in list order: column by column from the
// left, within a column line by line from the top, wrapping at both ends. From a value not in
// the list, forward gives the first and backward the last. An empty list keeps the value.
int SelectionStep(cmcGTex& texts, const std::string& list, int value, bool forward);

}  // namespace klr
