// File > Export Page as CSV... and Import CSV into Page...: the open table page to and from a CSV
// file through the same core as the command line's export and import. An import is applied to a
// copy of the data first: all of it or, on any fault, none of it; then it is one undoable step.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/active_cell.h"
#include "platform/atomic_file.h"
#include "shell/cell_input.h"
#include "shell/controller.h"
#include "shell/page_csv.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Faults listed in the box; the rest are counted.
constexpr size_t kFaultsShown = 12;

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

}  // namespace

bool indMain::PageIsTable() const {
    PageTable table;
    return sheet_ && FindPageTable(*sheet_, table);
}

FileDialogRequest indMain::CsvDialogRequest() const {
    FileDialogRequest request;
    request.defaultExtension = texts_.GetText("GI_Sys_Dialog_Csv", 0);
    request.filter = texts_.GetText("GI_Sys_Dialog_Csv", 1);
    request.folder = csvFolder_.empty() ? lastFolder_ : csvFolder_;
    return request;
}

void indMain::ExportPageCsv() {
    CommitEdit();
    PageTable table;
    if (!frame_ || !handler_ || !sheet_ || !FindPageTable(*sheet_, table)) return;
    FileDialogRequest request = CsvDialogRequest();
    const cmcCellObj* node = frame_->SelectedTreeCell();
    request.fileName = (node && !node->Caption().empty() ? node->Caption() : sheetName_) + ".csv";
    const std::optional<std::string> path = frame_->AskSavePath(request);
    if (!path) return;
    const std::string csv = PageAsCsv(*sheet_, table, *handler_);
    AtomicFile file;
    const bool saved = file.Open(*path) &&
                       std::fwrite(csv.data(), 1, csv.size(), file.Stream()) == csv.size() &&
                       file.Commit() == AtomicFile::Result::Ok;
    if (!saved) {
        Ask(FormatText(texts_.GetText("GI_Mess_Csv_WriteFailed", 0), *path) + " " + file.Cause(),
            MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    csvFolder_ = std::filesystem::path(*path).parent_path().string();
}

void indMain::ImportPageCsv() {
    CommitEdit();
    PageTable table;
    if (!frame_ || !sheet_ || !FindPageTable(*sheet_, table)) return;
    const std::optional<std::string> path = frame_->AskOpenPath(CsvDialogRequest());
    if (!path) return;
    std::string csv;
    if (!ReadWholeFile(*path, csv)) {
        Ask(FormatText(texts_.GetText("GI_Mess_Csv_ReadFailed", 0), *path) + " " + std::strerror(errno),
            MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    csvFolder_ = std::filesystem::path(*path).parent_path().string();
    // The values go through the cell handler on a copy, as the command line's import does.
    indAppState copy;
    copy.ModelType = ModelType;
    copy.MakerMode = MakerMode;
    copy.PrefixDisplayMode = PrefixDisplayMode;
    copy.RadioInfo = RadioInfo;
    copy.MainImage.Assign(MainImage);
    copy.TemplateImage.Assign(TemplateImage);
    indActiveCell handler(copy);
    ReachableSheets sheets(handler, MakerMode, ModelType == kModelCps);
    cuiSheet& page = sheets.Sheet(sheetName_);
    PageTable copyTable;
    FindPageTable(page, copyTable);
    WaitCursor(true);
    const std::vector<CsvError> errors = ApplyPageCsv(csv, page, copyTable, sheets, handler);
    WaitCursor(false);
    if (!errors.empty()) {
        std::string text = FormatText(texts_.GetText("GI_Mess_Csv_ImportRefused", 0), *path);
        for (size_t k = 0; k < errors.size() && k < kFaultsShown; ++k) text += "\n" + CsvErrorText(errors[k]);
        if (errors.size() > kFaultsShown)
            text += "\n" + FormatText(texts_.GetText("GI_Mess_Csv_MoreFaults", 0),
                                      static_cast<int>(errors.size() - kFaultsShown));
        Ask(text, MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    const UndoPlace place{sheetName_, sheet_->Grid().CurrentCol(), sheet_->Grid().CurrentRow()};
    CommitUndoStep();
    MainImage.Assign(copy.MainImage);
    RecordStepAt("GI_Undo_Step_CsvImport", place);
    SetModifiedIfChanged();
    ScheduleWarningCheck();
    ShowPlace(place);
}

}  // namespace klr
