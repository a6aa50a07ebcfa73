// The radio data as the program holds it for the headless commands: the model's template, the
// image loaded from a file and conformed, and the application's cell handler on them.
#pragma once

#include <string>
#include <vector>

#include "apps/klr52m-cli/cli.h"
#include "image/clone_file.h"
#include "model/active_cell.h"
#include "model/app_state.h"

namespace klr::cli {

class ModelSession {
public:
    explicit ModelSession(const Options& options);

    // Loads the template (a missing initial file is an installation fault).
    void LoadTemplate();
    // Opens FILE as the program's Open does, then conforms it; the file error otherwise.
    FileErr Open(const std::string& path);
    // Conforms, then saves the whole image.
    FileErr Save(const std::string& path);

    indAppState& App() { return app_; }
    indActiveCell& Handler() { return handler_; }

private:
    indAppState app_;
    indActiveCell handler_;
};

// The exit status of a save: 0, kExitCannotCreate or kExitWriteFailed.
int SaveStatus(FileErr saved);

// "CT_Conv.CL_PersConv_FreqRx[3]" or "CL_Person_OwnPrefix": category, id and index of a cell.
// False (with a message on stderr) for names the program does not know.
bool ParseCellIdentity(const std::string& text, std::uint32_t& category, int& id, int& index);

}  // namespace klr::cli
