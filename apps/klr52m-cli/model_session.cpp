// Template, open, conform and save for the headless commands, and cell identities.
#include "apps/klr52m-cli/model_session.h"

#include <cstdio>

#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/file_problem.h"
#include "model/conform.h"
#include "platform/ui_services.h"
#include "sheets/cell_names.h"
#include "sheets/list_bounds.h"
#include "shell/cell_input.h"
#include "shell/file_open.h"

namespace klr::cli {

ModelSession::ModelSession(const Options& options) : handler_(app_) {
    app_.ModelType = options.cps ? kModelCps : kModelMpt;
    app_.MakerMode = options.maker;
}

// The model's initial file is the template, and the main image starts as a copy of it.
void ModelSession::LoadTemplate() {
    std::string path = InitialFilePath(app_.ModelType);
    if (LoadCloneFile(path, app_.TemplateImage) != FileErr::None) Fatal("Cannot open '" + path + "'.");
    app_.MainImage.Assign(app_.TemplateImage);
}

FileErr ModelSession::Open(const std::string& path) {
    // The template is loaded first, so the opened file is read into a fresh copy of it. Conform
    // runs only on success.
    LoadTemplate();
    FileErr result = OpenCloneFile(path, app_.MainImage);
    // Called straight after the load, while errno still holds the failing call's reason. For None
    // it prints nothing.
    ReportFileProblem(path, result);
    if (result == FileErr::None) Conform(app_);
    return result;
}

FileErr ModelSession::Save(const std::string& path) {
    // Conformed before saving, so the file holds the conformed image.
    Conform(app_);
    FileErr result = SaveCloneFile(path, app_.MainImage);
    ReportFileProblem(path, result);
    return result;
}

// A file that could not be opened for writing gives 73; every other failure gives 74.
int SaveStatus(FileErr saved) {
    switch (saved) {
    case FileErr::None: return kExitOk;
    case FileErr::FileOpen: return kExitCannotCreate;
    default: return kExitWriteFailed;
    }
}

bool ParseCellIdentity(const std::string& text, std::uint32_t& category, int& id, int& index) {
    std::string why = ReadCellIdentity(text, category, id, index);
    if (why.empty()) {
        // Checked only once the text parsed. For a list of 8 entries with index 9, the message
        // reads "NAME has 8 entries (0 to 7); '...' is outside it".
        if (auto bound = BrokenListBound(category, id, index)) {
            why = bound->name + " has " + std::to_string(bound->entries) + " entries (0 to " +
                  std::to_string(bound->entries - 1) + "); '" + text + "' is outside it";
        }
    }
    if (!why.empty()) std::fprintf(stderr, "klr52m-cli: %s\n", why.c_str());
    // True only when neither the parse nor the bound check gave a reason.
    return why.empty();
}

}  // namespace klr::cli
