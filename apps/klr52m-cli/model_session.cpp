// Template, open, conform and save for the headless commands, and cell identities.
#include "apps/klr52m-cli/model_session.h"

#include <cstdio>
#include <cstdlib>

#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/file_problem.h"
#include "model/conform.h"
#include "platform/ui_services.h"
#include "sheets/cell_names.h"
#include "sheets/list_bounds.h"
#include "shell/file_open.h"

namespace klr::cli {

ModelSession::ModelSession(const Options& options) : handler_(app_) {
    app_.ModelType = options.cps ? kModelCps : kModelMpt;
    app_.MakerMode = options.maker;
}

void ModelSession::LoadTemplate() {
    std::string path = InitialFilePath(app_.ModelType);
    if (LoadCloneFile(path, app_.TemplateImage) != FileErr::None) Fatal("Cannot open '" + path + "'.");
    app_.MainImage.Assign(app_.TemplateImage);
}

FileErr ModelSession::Open(const std::string& path) {
    LoadTemplate();
    FileErr result = OpenCloneFile(path, app_.MainImage);
    ReportFileProblem(path, result);
    if (result == FileErr::None) Conform(app_);
    return result;
}

FileErr ModelSession::Save(const std::string& path) {
    Conform(app_);
    FileErr result = SaveCloneFile(path, app_.MainImage);
    ReportFileProblem(path, result);
    return result;
}

int SaveStatus(FileErr saved) {
    switch (saved) {
    case FileErr::None: return kExitOk;
    case FileErr::FileOpen: return kExitCannotCreate;
    default: return kExitWriteFailed;
    }
}

bool ParseCellIdentity(const std::string& text, std::uint32_t& category, int& id, int& index) {
    std::string rest = text;
    category = CT_None;
    index = 0;
    if (size_t dot = rest.find('.'); dot != std::string::npos) {
        std::string name = rest.substr(0, dot);
        rest = rest.substr(dot + 1);
        bool found = false;
        for (std::uint32_t c = 0; c < kCategoryCount; ++c) {
            if (name == CategoryName(c)) {
                category = c;
                found = true;
            }
        }
        if (!found) {
            std::fprintf(stderr, "klr52m-cli: unknown category '%s'\n", name.c_str());
            return false;
        }
    }
    if (size_t open = rest.find('['); open != std::string::npos) {
        size_t close = rest.find(']', open);
        std::string number =
            rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        char* end = nullptr;
        long v = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end != '\0' || close != rest.size() - 1 || v < 0 || v > 9999) {
            std::fprintf(stderr, "klr52m-cli: bad index in '%s'\n", text.c_str());
            return false;
        }
        index = static_cast<int>(v);
        rest = rest.substr(0, open);
    }
    for (int k = 0; k < kCellNameCount; ++k) {
        if (rest == CellName(k)) {
            id = k;
            // Cells of a list without a category given are asked in no category.
            if (category == CT_None) category = CT_Null;
            if (auto bound = BrokenListBound(category, id, index)) {
                std::fprintf(stderr, "klr52m-cli: %s has %d entries (0 to %d); '%s' is outside it\n",
                             bound->name.c_str(), bound->entries, bound->entries - 1, text.c_str());
                return false;
            }
            return true;
        }
    }
    std::fprintf(stderr, "klr52m-cli: unknown cell '%s'\n", rest.c_str());
    return false;
}

}  // namespace klr::cli
