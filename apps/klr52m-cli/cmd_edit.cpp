// edit FILE -o OUT STEP...: editor commits and keys sent to cells through the grid's request
// loop on the sheet that shows the cell, then the image conformed and saved.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"
#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

struct Step {
    std::uint32_t category = CT_Null;
    int id = CL_None;
    int index = 0;
    int key = 0;
    int command = 0;
    std::optional<std::string> text;
};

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

bool ParseStep(const std::string& arg, Step& step) {
    size_t eq = arg.find('=');
    size_t at = arg.find('@');
    if (eq == std::string::npos && at == std::string::npos) return false;
    size_t cut = std::min(eq, at);
    if (!ParseCellIdentity(arg.substr(0, cut), step.category, step.id, step.index)) return false;
    if (cut == eq) {
        step.text = arg.substr(eq + 1);
        return true;
    }
    return KeyByName(arg.substr(at + 1), step);
}

// The sheets the tree reaches in this model, built once and searched for a cell.
class ReachableSheets {
public:
    ReachableSheets(CellHandler& handler, bool maker, bool cps) : handler_(handler) {
        cmcOutline tree(cmcGTex::Current(), "GI_Tree_Main", OutlineKind::Tree);
        tree.FilterTree(maker, cps);
        for (const cmcOutline::Entry& node : tree.Entries()) {
            const cmcCellObj& cell = *node.cell;
            if (cell.id == CallSheet && cell.parameter && !cell.parameter->empty())
                names_.push_back(*cell.parameter);
        }
    }

    // The sheet and position of the selectable cell, null when no reachable sheet shows it.
    cuiSheet* Find(const Step& step, int& col, int& row) {
        for (const std::string& name : names_) {
            cuiSheet& sheet = Sheet(name);
            for (int r = 0; r < sheet.RowCount(); ++r) {
                for (int c = 0; c < sheet.ColCount(); ++c) {
                    const cmcCellObj& cell = sheet.Cell(c, r);
                    // A bare cell name (no category given) names a settings cell of a sheet.
                    bool category = cell.category == step.category ||
                                    (step.category == CT_Null && cell.category == CT_None);
                    if (cell.Selectable() && category && cell.id == step.id && cell.index == step.index) {
                        col = c;
                        row = r;
                        return &sheet;
                    }
                }
            }
        }
        return nullptr;
    }

private:
    cuiSheet& Sheet(const std::string& name) {
        auto& slot = sheets_[name];
        if (!slot) {
            slot = std::make_unique<cuiSheet>(nullptr, 0, 0, cmcGTex::Current(), name);
            slot->SetHandler(&handler_);
            slot->SetSleep([](int) {});
            slot->Show();
        }
        return *slot;
    }

    CellHandler& handler_;
    std::vector<std::string> names_;
    std::map<std::string, std::unique_ptr<cuiSheet>> sheets_;
};

// A cell no sheet shows (or asked under the other model): the request alone, repeat keys
// followed on the cell the handler names.
void DirectRequest(CellHandler& handler, const Step& step) {
    cmcCellObj cell;
    cell.category = step.category;
    cell.id = step.id;
    cell.index = step.index;
    int key = step.key;
    for (int round = 0; round < 64; ++round) {
        cmcCellCapsule request;
        request.cell = &cell;
        request.key = key;
        request.command = round == 0 ? step.command : 0;
        if (round == 0 && step.text) {
            request.inText = *step.text;
            request.inputMode = InputMode::Text;
            request.key = 0;
        }
        handler.Handle(request, true);
        if (request.jump) {
            cell.category = static_cast<std::uint32_t>(request.jumpCategory);
            cell.id = request.jumpId;
            cell.index = request.jumpIndex;
        }
        if (!request.repeatKey) return;
        key = request.repeatKey;
    }
}

struct EditArgs {
    std::string file;
    std::vector<std::string> steps;
};

int RunEdit(const Options& options, const EditArgs& args) {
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
    bool refused = false;
    bool limited = false;
    for (size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        int col = 0;
        int row = 0;
        if (cuiSheet* sheet = sheets.Find(step, col, row)) {
            sheet->Grid().SetCurrent(col, row);
            sheet->InputLoop(col, row, step.key, step.command, step.text ? &*step.text : nullptr);
            if (sheet->Grid().EditorOpen()) sheet->CancelEdit();
        } else {
            DirectRequest(session.Handler(), step);
        }
        for (const InputNote& note : session.App().TakeInputNotes()) {
            const bool refusal = note.verdict == InputVerdict::Refused;
            (refusal ? refused : limited) = true;
            std::fprintf(stderr, "klr52m-cli: %s: %s %s\n", args.steps[k].c_str(),
                         refusal ? "refused:" : "limited:", note.text.c_str());
        }
    }
    if (refused) {
        std::fprintf(stderr, "klr52m-cli: '%s' not written: a step was refused\n", options.output.c_str());
        return kExitEditRefused;
    }
    const int saved = SaveStatus(session.Save(options.output));
    if (saved != kExitOk) return saved;
    return limited ? kExitEditLimited : kExitOk;
}

}  // namespace

void AddEditCommand(CommandLine& cli) {
    auto args = std::make_shared<EditArgs>();
    CLI::App& command = cli.Add(
        "edit", "change cells as the pages do (typed text or keys) and save the result",
        "klr52m-cli edit radio.hcf -o new.hcf CL_Person_OwnPrefix=200 'CT_Conv.CL_PersConv_FreqRx[0]@space'",
        [&options = cli.options(), args] { return RunEdit(options, *args); });
    command.add_option("FILE", args->file, "clone data file to start from")->required();
    cli.AddOutput(command, "clone data file to save the result in", true);
    command
        .add_option("STEP", args->steps,
                    "ID=TEXT types TEXT into the cell; ID@KEY sends a key: space, backspace, enter, delete, "
                    "insert, copy, paste, carryup, carrydown, clear, txinh")
        ->required();
}

}  // namespace klr::cli
