// Compare of two images: each page of the tree built once, every data cell shown with both
// images, and the bytes the cells read logged to find the differing bytes no cell shows.
#include "shell/image_compare.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "model/active_cell.h"
#include "model/app_state.h"
#include "model/conform.h"
#include "sheets/cell_names.h"
#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "shell/cell_labels.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// One image as the program would hold it after opening it, with the handler that shows it.
struct Side {
    // The handler is built from app, which is declared before it and so is already constructed.
    // Model type and maker flag are set before the image, as the program would have them.
    Side(const CompareSetup& setup, const cmcEeprom& image) : handler(app) {
        app.ModelType = setup.modelType;
        app.MakerMode = setup.makerPages;
        app.MainImage.Assign(image);
        // A template of the same size conforms this side's copy as Open does. Otherwise the image
        // serves as its own template. The caller's image is never changed either way.
        if (setup.templateImage && setup.templateImage->Size() == image.Size()) {
            app.TemplateImage.Assign(*setup.templateImage);
            ConformImage(app.MainImage, app.TemplateImage, setup.modelType);
        } else {
            app.TemplateImage.Assign(image);
        }
        // From here on, each byte the handler reads from MainImage is appended to readLog. The
        // destructor body runs before the members are destroyed, so the log is detached while
        // readLog still exists.
        app.MainImage.SetReadLog(&readLog);
    }
    ~Side() { app.MainImage.SetReadLog(nullptr); }

    indAppState app;
    indActiveCell handler;
    std::vector<int> readLog;  // addresses the cell last shown read
};

// The sheets the tree opens, in tree order, with the caption of their first node.
struct TreePage {
    std::string sheet;
    std::string caption;
    // True for a sheet that only the maker-filtered tree opens.
    bool maker;
};

// The tree is filtered twice, without and with maker pages. Pages follow the maker tree's order,
// each sheet once with the caption of its first node, and are marked maker where the normal tree
// never opens them.
std::vector<TreePage> TreePages(cmcGTex& texts, bool cps) {
    auto sheetsOf = [&](bool maker) {
        std::vector<std::pair<std::string, std::string>> pages;
        cmcOutline tree(texts, "GI_Tree_Main", OutlineKind::Tree);
        tree.FilterTree(maker, cps);
        for (const cmcOutline::Entry& node : tree.Entries()) {
            const cmcCellObj& cell = *node.cell;
            // Only CallSheet nodes with a non-empty sheet parameter open a page; folders and other
            // nodes are passed over.
            if (cell.id != CallSheet || !cell.parameter || cell.parameter->empty()) continue;
            pages.emplace_back(*cell.parameter, cell.Caption());
        }
        return pages;
    };
    std::set<std::string> normal;
    for (const auto& page : sheetsOf(false)) normal.insert(page.first);
    std::vector<TreePage> pages;
    std::set<std::string> done;
    for (const auto& [sheet, caption] : sheetsOf(true)) {
        if (done.insert(sheet).second) pages.push_back({sheet, caption, normal.count(sheet) == 0});
    }
    return pages;
}

}  // namespace

// The unique_ptr keeps each sheet at a fixed address while pages_ grows.
struct ImageComparer::Page {
    TreePage tree;
    std::unique_ptr<cuiSheet> sheet;
};

ImageComparer::ImageComparer(const CompareSetup& setup) : setup_(setup) {
    for (TreePage& page : TreePages(*setup.texts, setup.modelType == kModelCps)) {
        // The sheet has no parent and sits at position zero. Show builds its grid once, so Compare
        // can walk its cells on every call.
        auto sheet = std::make_unique<cuiSheet>(nullptr, 0, 0, *setup.texts, page.sheet);
        sheet->Show();
        pages_.push_back({std::move(page), std::move(sheet)});
    }
}

// Defined here, where Page is complete, because destroying pages_ needs Page's full type.
ImageComparer::~ImageComparer() = default;

ImageComparison CompareImages(const CompareSetup& setup, const cmcEeprom& a, const cmcEeprom& b) {
    // The pages are built for this one compare and then thrown away; repeated compares should keep
    // an ImageComparer instead.
    return ImageComparer(setup).Compare(a, b);
}

ImageComparison ImageComparer::Compare(const cmcEeprom& a, const cmcEeprom& b) {
    ImageComparison result;
    // With different sizes no cell is shown. Every address of the longer image is listed, and a
    // side lacking it gives 0. Example: sizes 4 and 6 give six entries, and addresses 4 and 5 hold
    // 0 on A's side.
    if (a.Size() != b.Size()) {
        result.equal = false;
        for (int k = 0; k < std::max(a.Size(), b.Size()); ++k) {
            result.unmappedBytes.push_back({k, a.InRange(k) ? a.GetByte(k) : std::uint8_t{0},
                                            b.InRange(k) ? b.GetByte(k) : std::uint8_t{0}});
        }
        return result;
    }
    result.equal = a.Equals(b);
    // Identical images return before either side is built.
    if (result.equal) return result;

    Side sideA(setup_, a);
    Side sideB(setup_, b);
    // Bytes read by a cell that shows differently: explained by that cell.
    std::vector<std::uint8_t> explained(static_cast<size_t>(a.Size()), 0);
    // Keyed by cell identity, so a cell met on several pages or grid positions is listed once.
    std::set<std::tuple<std::uint32_t, int, int>> reported;
    for (const Page& page : pages_) {
        cuiSheet& sheet = *page.sheet;
        for (int r = 0; r < sheet.RowCount(); ++r) {
            for (int c = 0; c < sheet.ColCount(); ++c) {
                const cmcCellObj& cell = sheet.Cell(c, r);
                // Skips cells without an identity, joined cells and the cells that open other
                // sheets.
                if (!cell.HasId() || cell.Joined() || cell.id == CallSheet) continue;
                // Both logs are cleared so they hold only this cell's reads.
                sideA.readLog.clear();
                sideB.readLog.clear();
                ShownCell shownA = ShowCell(sheet, sideA.handler, c, r);
                // A cell shows what the bytes it reads say: where they agree, so do both images.
                const cmcEeprom& imageA = sideA.app.MainImage;
                const cmcEeprom& imageB = sideB.app.MainImage;
                // B is shown only when a byte read by A differs, which spares the second display
                // for most cells.
                if (std::none_of(sideA.readLog.begin(), sideA.readLog.end(),
                                 [&](int x) { return imageA.Data()[x] != imageB.Data()[x]; }))
                    continue;
                ShownCell shownB = ShowCell(sheet, sideB.handler, c, r);
                // When both sides show the same, the bytes they read stay unexplained and can
                // still turn up as unmapped bytes.
                if (shownA == shownB) continue;
                // The reads of both sides are marked before the duplicate and maker checks. Bytes
                // of a cell already listed or of an omitted maker page are therefore still
                // accounted for.
                for (const std::vector<int>* log : {&sideA.readLog, &sideB.readLog}) {
                    for (int address : *log) explained[static_cast<size_t>(address)] = 1;
                }
                if (!reported.insert({cell.category, cell.id, cell.index}).second) continue;
                // Differences on maker-only pages are counted instead of listed unless maker pages
                // were asked for.
                if (page.tree.maker && !setup_.makerPages) {
                    ++result.makerCells;
                    continue;
                }
                CellDifference d;
                CellLabel label = LabelCell(sheet, sideA.handler, c, r, page.tree.caption);
                d.sheet = page.tree.sheet;
                d.page = std::move(label.page);
                d.row = std::move(label.row);
                d.column = std::move(label.column);
                d.valueA = std::move(shownA.text);
                d.valueB = std::move(shownB.text);
                // Equal text with unequal ShownCell means only the drawing differs; the suffix
                // keeps the two entries from looking identical.
                if (d.valueA == d.valueB) {
                    d.valueA += " (drawn differently)";
                    d.valueB += " (drawn differently)";
                }
                d.col = c;
                d.gridRow = r;
                d.category = cell.category;
                d.id = cell.id;
                d.index = cell.index;
                result.cells.push_back(std::move(d));
            }
        }
    }
    // Only differing bytes that no differing cell read are left, so together with the cells every
    // differing byte is reported.
    for (int k = 0; k < a.Size(); ++k) {
        if (a.GetByte(k) != b.GetByte(k) && !explained[static_cast<size_t>(k)])
            result.unmappedBytes.push_back({k, a.GetByte(k), b.GetByte(k)});
    }
    return result;
}

ImageComparison CompareRange(const CompareSetup& setup, const cmcEeprom& a, const cmcEeprom& b, int first,
                             int last) {
    // Copy of a with b's bytes for first through last, only where both images hold the address.
    // Example: first 0x10 and last 0x13 copy four bytes; first greater than last copies none.
    cmcEeprom changed;
    changed.Assign(a);
    for (int k = first; k <= last; ++k) {
        if (changed.InRange(k) && b.InRange(k)) changed.SetByte(k, b.GetByte(k));
    }
    // a is side A, so A is the image as it is and B is what writing the range would make of it.
    return CompareImages(setup, a, changed);
}

std::vector<std::string> ComparisonAsText(const ImageComparison& comparison) {
    std::vector<std::string> lines;
    // An empty value is printed as "(blank)" so the arrow never has a side with nothing shown.
    auto shown = [](const std::string& value) { return value.empty() ? std::string("(blank)") : value; };
    for (const CellDifference& d : comparison.cells) {
        std::string line = d.page + " | " + d.row;
        // The column part is left out for pages without column captions.
        if (!d.column.empty()) line += " | " + d.column;
        line += ": " + shown(d.valueA) + " -> " + shown(d.valueB);
        lines.push_back(std::move(line));
    }
    for (const ByteDifference& d : comparison.unmappedBytes) {
        char text[32];
        // %04X gives at least four hex digits, and even a full int address keeps the line well
        // within 32 bytes.
        std::snprintf(text, sizeof text, "0x%04X: %02X -> %02X", d.address, d.a, d.b);
        lines.emplace_back(text);
    }
    return lines;
}

}  // namespace klr
