// The values of a selection list read straight from its "_Cells" definition, without a sheet.
#pragma once

#include <string>
#include <vector>

namespace klr {

struct ChoiceEntry {
    int value;
    std::string text;  // the parameter when present, else the caption
    int line;
    int column;
};

class ChoiceList {
public:
    explicit ChoiceList(const std::string& listName);
    // The text of the first value cell (lines from the top, each from the left) with this value.
    bool TextOf(int value, std::string& text) const;
    // Space / Backspace order: column by column, each column from the top; wraps at both ends.
    // From a value that is not listed, Space gives the first and Backspace the last.
    bool Step(int value, bool forward, int& next) const;
    bool Has(int value) const;
    const std::vector<ChoiceEntry>& InLineOrder() const { return entries_; }

private:
    std::vector<ChoiceEntry> entries_;
    std::vector<ChoiceEntry> columnOrder_;
};

}  // namespace klr
