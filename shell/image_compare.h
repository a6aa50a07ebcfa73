// Compare of two clone images as the pages show them: every cell that shows differently, then
// the differing bytes that no cell showing a difference reads, so no differing byte goes unreported. One
// function for the window program and the CLI.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image/eeprom.h"

namespace klr {

class cmcGTex;

struct CellDifference {
    std::string sheet;   // the page's sheet definition: opens the page
    std::string page;    // page title as shown
    std::string row;     // row label
    std::string column;  // column caption; empty where the page has none
    std::string valueA;  // the cell as shown with each image
    std::string valueB;
    int col = 0;  // the cell on its page
    int gridRow = 0;
    std::uint32_t category = 0;  // the cell's identity
    int id = 0;
    int index = 0;
};

struct ByteDifference {
    int address;
    std::uint8_t a;
    std::uint8_t b;
};

struct ImageComparison {
    std::vector<CellDifference> cells;
    std::vector<ByteDifference> unmappedBytes;  // differ, but no differing cell reads them
    int makerCells = 0;                         // differing cells of maker pages left out
    bool equal = true;                          // every byte the same
};

struct CompareSetup {
    cmcGTex* texts = nullptr;
    const cmcEeprom* templateImage = nullptr;  // conforms both copies as Open does; may be null
    int modelType = 0;
    bool makerPages = false;
};

// Holds the pages of the tree, built once, for compares with the same setup.
class ImageComparer {
public:
    explicit ImageComparer(const CompareSetup& setup);
    ~ImageComparer();
    ImageComparer(const ImageComparer&) = delete;
    ImageComparer& operator=(const ImageComparer&) = delete;

    // a and b are left as they are; the pages show copies. Images of different sizes compare as
    // different in every byte of the longer one.
    ImageComparison Compare(const cmcEeprom& a, const cmcEeprom& b);

private:
    struct Page;
    CompareSetup setup_;
    std::vector<Page> pages_;
};

// One compare with pages built for it.
ImageComparison CompareImages(const CompareSetup& setup, const cmcEeprom& a, const cmcEeprom& b);

// What writing b's bytes of range over a would change, as the pages show it: a with those bytes
// of b, compared with a.
ImageComparison CompareRange(const CompareSetup& setup, const cmcEeprom& a, const cmcEeprom& b, int first,
                             int last);

// The comparison as lines of text: "page | row | column: A -> B", then "0x1234: 12 -> 34".
std::vector<std::string> ComparisonAsText(const ImageComparison& comparison);

}  // namespace klr
