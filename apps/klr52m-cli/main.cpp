// klr52m-cli: global flags, then one command from the table below.
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "platform/exe_path.h"
#include "platform/port_diagnosis.h"
#include "platform/ui_services.h"
#include "shell/overlay_check.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

const Command kCommands[] = {
    {"info", "info FILE", RunInfo},
    {"dump", "dump FILE [SHEET]", RunDump},
    {"get", "get FILE ID...", RunGet},
    {"edit", "edit FILE -o OUT STEP... (STEP: ID=TEXT or ID@KEY) [--answer ok|cancel]", RunEdit},
    {"check", "check FILE", RunCheck},
    {"new", "new -o OUT", RunNew},
    {"print", "print FILE -o OUT.pdf [SHEET]", RunPrint},
    {"identify", "identify [--port N | --device PATH] [--trace FILE]", RunIdentify},
    {"read", "read -o OUT [--port N | --device PATH] [--speed high|normal] [--trace FILE]", RunRead},
    {"write", "write FILE [--port N | --device PATH] [--speed high|normal] [--trace FILE]", RunWrite},
    {"ports", "ports [--json] | ports --find [--timeout S] [--map N]", RunPorts},
};

void PrintUsage() {
    std::fprintf(stderr, "usage: klr52m-cli [--data DIR] [--model mpt|cps] [--maker] COMMAND ...\n");
    for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
}

}  // namespace

int UsageError(const std::string& text) {
    std::fprintf(stderr, "klr52m-cli: %s\n", text.c_str());
    return 64;
}

int Main(int argc, char** argv) {
    Options options;
    Args args;
    const Command* command = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "klr52m-cli: %s needs a value\n", flag);
                std::exit(64);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            PrintUsage();
            return 0;
        } else if (a == "--data") {
            SetDataFolder(value("--data"));
        } else if (a == "--model") {
            std::string m = value("--model");
            if (m != "mpt" && m != "cps") return UsageError("--model takes mpt or cps");
            options.cps = m == "cps";
        } else if (a == "--maker") {
            options.maker = true;
        } else if (a == "--answer") {
            std::string v = value("--answer");
            if (v != "ok" && v != "cancel") return UsageError("--answer takes ok or cancel");
            options.answerOk = v == "ok";
        } else if (a == "--port") {
            options.port = value("--port");
        } else if (a == "--device") {
            options.device = value("--device");
        } else if (a == "--trace") {
            options.trace = value("--trace");
        } else if (a == "--speed") {
            std::string v = value("--speed");
            if (v != "high" && v != "normal") return UsageError("--speed takes high or normal");
            options.highSpeed = v == "high";
        } else if (a == "-o") {
            options.output = value("-o");
        } else if (!command) {
            for (const Command& c : kCommands) {
                if (a == c.name) command = &c;
            }
            if (!command) {
                PrintUsage();
                return UsageError("unknown command '" + a + "'");
            }
        } else {
            args.push_back(a);
        }
    }
    if (!command) {
        PrintUsage();
        return 64;
    }
    SetPortVoice(PortVoice::CommandLine);
    StderrUiServices ui(options.answerOk);
    SetUi(&ui);
    if (std::string missing = MissingOverlayText(); !missing.empty()) {
        std::fprintf(stderr, "klr52m-cli: %s\n", missing.c_str());
        return kExitNoOverlay;
    }
    cmcGTex overlay(OverlayPath());
    cmcGTex::SetCurrent(&overlay);
    // An overlay without the program's texts stops it at once, as the window program does.
    overlay.GetText("GI_Sys_AppTitle", 0);
    CheckOverlayNumbers(overlay);
    int rc = command->run(options, args);
    cmcGTex::SetCurrent(nullptr);
    SetUi(nullptr);
    return rc;
}

}  // namespace klr::cli

int main(int argc, char** argv) { return klr::cli::Main(argc, argv); }
