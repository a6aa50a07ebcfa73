// dump FILE [SHEET]: a sheet, or every sheet the main tree opens, as text; dump FILE --cells:
// every data cell as a name=value line that edit --from takes back.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/file_problem.h"
#include "apps/klr52m-cli/model_session.h"
#include "model/active_cell.h"
#include "model/app_state.h"
#include "model/conform.h"
#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "sheets/sheet_text.h"
#include "shell/cells_text.h"
#include "shell/file_open.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// The sheet is built with no parent and zero size over the current texts; when handler is null no
// handler is set. Show runs before its rows are read as text.
void PrintSheet(const std::string& name, CellHandler* handler) {
    cuiSheet sheet(nullptr, 0, 0, cmcGTex::Current(), name);
    if (handler) sheet.SetHandler(handler);
    sheet.Show();
    for (const std::string& row : SheetRowsAsText(sheet)) std::printf("%s\n", row.c_str());
}

// Filled by the dump command's options; sheet stays empty when SHEET is not given.
struct DumpArgs {
    std::string file;
    std::string sheet;
    bool cells = false;
};

// The ModelSession opens and holds the image; ReachableSheets limits the cells to the sheets
// reachable for the maker and CPS options, and the lines printed are the name=value form that edit
// --from applies.
int DumpCells(const Options& options, const std::string& path) {
    ModelSession session(options);
    FileErr result = session.Open(path);
    // A file error becomes the exit status as its numeric FileErr value.
    if (result != FileErr::None) return static_cast<int>(result);
    ReachableSheets sheets(session.Handler(), options.maker, options.cps);
    for (const std::string& line : CellsAsText(sheets, session.Handler())) std::printf("%s\n", line.c_str());
    return kExitOk;
}

int RunDump(const Options& options, const DumpArgs& args) {
    if (args.cells) {
        // --cells dumps every reachable cell, so naming one sheet with it is a usage error.
        if (!args.sheet.empty()) return UsageError("dump --cells takes FILE only");
        return DumpCells(options, args.file);
    }
    // The page path builds its own state, setting model type and maker mode before the file is
    // opened, so that both are in place for conforming and for the tree filter.
    indAppState state;
    state.ModelType = options.cps ? kModelCps : kModelMpt;
    state.MakerMode = options.maker;
    FileErr result = OpenCloneFile(args.file, state.MainImage);
    // The problem is reported first; any result other than None then ends the command.
    ReportFileProblem(args.file, result);
    if (result != FileErr::None) return static_cast<int>(result);
    // The pages show the image as the program shows it after opening the file: conformed
    // against the model's initial file, when that is installed.
    const std::string initial = InitialFilePath(state.ModelType);
    std::error_code ec;
    // The error_code overload does not throw: an error counts as no initial file. When the initial
    // file does not load, the image is shown unconformed.
    if (std::filesystem::exists(initial, ec) &&
        LoadCloneFile(initial, state.TemplateImage) == FileErr::None) {
        Conform(state);
    }
    // activeCell reads and writes through state, so it must stay alive for as long as any sheet is
    // printed.
    indActiveCell activeCell(state);
    CellHandler* handler = &activeCell;

    if (!args.sheet.empty()) {
        // A sheet name is accepted when the texts hold an entry of that name plus "_Cells"; for
        // GI_Sheet_Conv that is GI_Sheet_Conv_Cells.
        if (!cmcGTex::Current().Exists(args.sheet + "_Cells"))
            return UsageError("no sheet named '" + args.sheet + "'");
        PrintSheet(args.sheet, handler);
        return kExitOk;
    }
    // Filtering by maker mode and CPS model drops the branches that this mode and model do not
    // show, so their sheets are not dumped.
    cmcOutline tree(cmcGTex::Current(), "GI_Tree_Main", OutlineKind::Tree);
    tree.FilterTree(state.MakerMode, state.ModelType == kModelCps);
    std::set<std::string> done;
    bool first = true;
    for (const cmcOutline::Entry& node : tree.Entries()) {
        const cmcCellObj& cell = *node.cell;
        // Only CallSheet nodes with a non-empty parameter name a sheet to print.
        if (cell.id != CallSheet || !cell.parameter || cell.parameter->empty()) continue;
        // A sheet opened from several tree nodes is printed once, at its first place in the tree.
        if (!done.insert(*cell.parameter).second) continue;
        // A blank line separates sections; none goes before the first.
        if (!first) std::printf("\n");
        first = false;
        std::printf("[%s]\n", cell.parameter->c_str());
        PrintSheet(*cell.parameter, handler);
    }
    return kExitOk;
}

}  // namespace

void AddDumpCommand(CommandLine& cli) {
    // Shared so that the option bindings and the callback write and read the same DumpArgs.
    auto args = std::make_shared<DumpArgs>();
    CLI::App& command = cli.Add("dump", "print a page, or every page the tree opens, as text",
                                "klr52m-cli dump radio.hcf GI_Sheet_Conv",
                                [&options = cli.options(), args] { return RunDump(options, *args); });
    command.add_option("FILE", args->file, "clone data file")->required();
    command.add_option("SHEET", args->sheet, "the page's sheet name (all pages when not given)");
    command.add_flag("--cells", args->cells,
                     "every data cell as a name=value line, as edit --from takes them");
}

}  // namespace klr::cli
