// edit FILE -o OUT [--from CELLS.txt] STEP...: a file of name=value lines and editor commits and
// keys sent to cells through the grid's request loop on the sheet that shows the cell, then the
// image conformed and saved.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/model_session.h"
#include "apps/klr52m-cli/text_file.h"
#include "shell/cell_input.h"
#include "shell/cells_text.h"

namespace klr::cli {

namespace {

using Step = CellInput;

// Names match exactly and in lower case. clear and txinh send a menu command with key 0, the
// others send a key with command 0; an unknown name returns false and leaves step unchanged.
bool KeyByName(const std::string& name, Step& step) {
    static const std::map<std::string, std::pair<int, int>> keys = {
        {"space", {RK_Space, 0}},       {"backspace", {RK_Backspace, 0}}, {"enter", {RK_Enter, 0}},
        {"delete", {RK_Delete, 0}},     {"insert", {RK_Insert, 0}},       {"copy", {RK_Copy, 0}},
        {"paste", {RK_Paste, 0}},       {"carryup", {RK_CarryUp, 0}},     {"carrydown", {RK_CarryDown, 0}},
        {"clear", {0, CL_PMenu_Clear}}, {"txinh", {0, CL_PMenu_TxInh}},
    };
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    step.key = it->second.first;
    step.command = it->second.second;
    return true;
}

// The earlier of '=' and '@' ends the cell identity: in "X=a@b" the '=' comes first, so the typed
// text is "a@b"; in "X[0]@space" the key space is sent. Because npos is the largest size_t, min
// picks whichever mark is present.
bool ParseStep(const std::string& arg, Step& step) {
    size_t eq = arg.find('=');
    size_t at = arg.find('@');
    if (eq == std::string::npos && at == std::string::npos) return false;
    size_t cut = std::min(eq, at);
    // The identity part fills category, id and index; a malformed identity rejects the whole step.
    if (!ParseCellIdentity(arg.substr(0, cut), step.category, step.id, step.index)) return false;
    if (cut == eq) {
        step.text = arg.substr(eq + 1);
        return true;
    }
    return KeyByName(arg.substr(at + 1), step);
}

// The file's name=value lines, all applied or, on any error, every bad line reported.
bool ApplyCellsFile(const std::string& path, ReachableSheets& sheets, CellHandler& handler) {
    std::string text;
    // An unreadable file returns false, and the caller then says nothing was written.
    if (!ReadTextFile(path, text)) return false;
    std::vector<CellsTextError> errors = ApplyCellsText(text, sheets, handler);
    for (const CellsTextError& e : errors)
        std::fprintf(stderr, "klr52m-cli: %s line %d: %s\n", path.c_str(), e.line, e.reason.c_str());
    return errors.empty();
}

struct EditArgs {
    std::string file;
    std::string from;
    std::vector<std::string> steps;
};

// Every step is parsed before the file is opened, so a bad step is a usage error that touches
// nothing; then the --from file is applied, then the steps in order, then the save.
int RunEdit(const Options& options, const EditArgs& args) {
    if (args.steps.empty() && args.from.empty())
        return UsageError("edit takes FILE -o OUT STEP... or --from CELLS.txt");
    std::vector<Step> steps;
    for (const std::string& text : args.steps) {
        Step step;
        if (!ParseStep(text, step)) return UsageError("bad step '" + text + "' (ID=TEXT or ID@KEY)");
        steps.push_back(step);
    }
    ModelSession session(options);
    FileErr result = session.Open(args.file);
    if (result != FileErr::None) return static_cast<int>(result);
    ReachableSheets sheets(session.Handler(), options.maker, options.cps);
    // A bad --from line stops the edit before any step runs or anything is saved.
    if (!args.from.empty() && !ApplyCellsFile(args.from, sheets, session.Handler())) {
        std::fprintf(stderr, "klr52m-cli: nothing written to '%s'\n", options.output.c_str());
        return kExitEditRefused;
    }
    bool refused = false;
    bool limited = false;
    for (size_t k = 0; k < steps.size(); ++k) {
        // The notes are drained after each step, so each note is printed beside the step that
        // caused it; args.steps[k] and steps[k] match because both were filled in the same order.
        sheets.Send(steps[k]);
        for (const InputNote& note : session.App().TakeInputNotes()) {
            const bool refusal = note.verdict == InputVerdict::Refused;
            (refusal ? refused : limited) = true;
            std::fprintf(stderr, "klr52m-cli: %s: %s %s\n", args.steps[k].c_str(),
                         refusal ? "refused:" : "limited:", note.text.c_str());
        }
    }
    // All steps still run so that every refusal is reported, but a single refusal keeps the output
    // from being written.
    if (refused) {
        std::fprintf(stderr, "klr52m-cli: '%s' not written: a step was refused\n", options.output.c_str());
        return kExitEditRefused;
    }
    // A failed save decides the status; limited input shows only in the status of a successful
    // save.
    const int saved = SaveStatus(session.Save(options.output));
    if (saved != kExitOk) return saved;
    return limited ? kExitEditLimited : kExitOk;
}

}  // namespace

void AddEditCommand(CommandLine& cli) {
    // Shared so that the option bindings and the callback see the same EditArgs.
    auto args = std::make_shared<EditArgs>();
    CLI::App& command = cli.Add(
        "edit", "change cells as the pages do (typed text or keys) and save the result",
        "klr52m-cli edit radio.hcf -o new.hcf CL_Person_OwnPrefix=200 'CT_Conv.CL_PersConv_FreqRx[0]@space'",
        [&options = cli.options(), args] { return RunEdit(options, *args); });
    command.add_option("FILE", args->file, "clone data file to start from")->required();
    cli.AddOutput(command, "clone data file to save the result in", true);
    command.add_option(
        "STEP", args->steps,
        "ID=TEXT types TEXT into the cell; ID@KEY sends a key: space, backspace, enter, delete, "
        "insert, copy, paste, carryup, carrydown, clear, txinh");
    command
        .add_option("--from", args->from,
                    "a file of name=value lines (as dump --cells prints them) applied first, all or nothing")
        ->type_name("CELLS.txt");
}

}  // namespace klr::cli
