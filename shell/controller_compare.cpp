// indMain's compare of the open image with a file or with the radio's data: the list of
// differences, their cells marked on the sheets, and the way to each.
#include <filesystem>
#include <set>

#include "sheets/sheet.h"
#include "shell/controller.h"
#include "shell/file_open.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {

void indMain::CompareWithFile() {
    CommitEdit();
    if (!frame_) return;
    const auto path = frame_->AskOpenPath(DialogRequest());
    if (!path) return;
    cmcEeprom other(kImageSize);
    // A damaged file or another model's is refused with the file code's own message.
    if (OpenCloneFile(*path, other) != FileErr::None) return;
    CompareWith(other, std::filesystem::path(*path).filename().string());
}

void indMain::CompareWithRadio() {
    CommitEdit();
    if (clone_.IsBusy()) return;
    clone_.SetTarget(kModelCode, 0);
    // Into its own image: the open one is not touched. The manager shows a failure itself.
    radioRead_.SetSize(kImageSize);
    ReadRadioImage(clone_, radioRead_, [this](CloneCode code) {
        if (code == CloneCode::Success) CompareWith(radioRead_, texts_.GetText("GI_Compare_Radio", 0));
    });
}

void indMain::CompareWith(const cmcEeprom& other, const std::string& otherName) {
    compareOther_.Assign(other);
    compareTitle_ = FormatText(texts_.GetText("GI_Compare_Caption", 0), otherName);
    comparison_.reset();
    RefreshComparison();
}

void indMain::RefreshComparison() {
    if (compareTitle_.empty() || (comparison_ && MainImage.Equals(compared_))) return;
    // The pages are built once for a model and mode; maker pages take part in maker mode only.
    const int setup = ModelType * 2 + (MakerMode ? 1 : 0);
    if (!comparer_ || setup != comparerSetup_) {
        CompareSetup s;
        s.texts = &texts_;
        s.templateImage = &TemplateImage;
        s.modelType = ModelType;
        s.makerPages = MakerMode;
        comparer_ = std::make_unique<ImageComparer>(s);
        comparerSetup_ = setup;
    }
    compared_.Assign(MainImage);
    comparison_ = comparer_->Compare(MainImage, compareOther_);
    MarkDifferences();
    if (frame_) frame_->ShowComparison(compareTitle_, *comparison_);
}

void indMain::MarkDifferences() {
    if (!sheet_) return;
    std::set<std::pair<int, int>> cells;
    if (comparison_) {
        for (const CellDifference& d : comparison_->cells) {
            if (d.sheet == sheetName_) cells.insert({d.col, d.gridRow});
        }
    }
    sheet_->SetMarkedCells(std::move(cells));
}

void indMain::CloseComparison() {
    if (compareTitle_.empty()) return;
    compareTitle_.clear();
    comparison_.reset();
    MarkDifferences();
    if (frame_) frame_->CloseComparison();
}

void indMain::GoToDifference(int n) {
    if (!comparison_ || n < 0 || n >= static_cast<int>(comparison_->cells.size())) return;
    const CellDifference& d = comparison_->cells[static_cast<size_t>(n)];
    ShowPlace({d.sheet, d.col, d.gridRow});
}

}  // namespace klr
