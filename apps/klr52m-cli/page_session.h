// What export and import share: the file opened as the headless commands open it, and the table
// page named on the command line.
#pragma once

#include <memory>
#include <string>

#include "apps/klr52m-cli/model_session.h"
#include "shell/page_csv.h"

namespace klr::cli {

class PageSession {
public:
    explicit PageSession(const Options& options) : options_(options), model_(options) {}

    // Opens FILE and finds the page by sheet name or tree title: 0, the file error, or the usage
    // status with a message when the tree reaches no such page or it has no table.
    int Open(const std::string& path, const std::string& page);

    ModelSession& Model() { return model_; }
    ReachableSheets& Sheets() { return *sheets_; }
    cuiSheet& Page() { return *page_; }
    const PageTable& Table() const { return table_; }

private:
    const Options& options_;
    ModelSession model_;
    std::unique_ptr<ReachableSheets> sheets_;
    cuiSheet* page_ = nullptr;
    PageTable table_;
};

}  // namespace klr::cli
