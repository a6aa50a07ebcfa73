// print FILE -o OUT.pdf [SHEET]: the window program's print path with a PDF file as the printer,
// without dialogs; every printable sheet of the tree when no sheet is named.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/model_session.h"
#include "texts/overlay_texts.h"
#ifdef KLR_CLI_HAS_QT
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "print/pdf_print.h"
#endif

namespace klr::cli {

namespace {

struct PrintArgs {
    std::string file;
    std::string sheet;
    bool skipEmptyLists = false;
};

#ifdef KLR_CLI_HAS_QT
// The PDF writer says nothing when it cannot create its file: trying first gives the cause.
bool CanCreate(const std::string& path, bool& existed) {
    existed = ::access(path.c_str(), F_OK) == 0;
    // O_CREAT without O_TRUNC: an existing file's content is not cut here, and a missing one is
    // created empty. The mode is subject to umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::fprintf(stderr, "klr52m-cli: %s: %s: the PDF file cannot be created.\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}
#endif

int RunPrint(const Options& options, const PrintArgs& args) {
#ifndef KLR_CLI_HAS_QT
    (void)options;
    (void)args;
    // Builds without Qt print support always end here with status 69.
    std::fprintf(stderr, "klr52m-cli: this build cannot print: it was made without Qt print support.\n");
    return kExitNoPrinting;
#else
    // The order matters. Open FILE, check the named sheet, prove the PDF can be created, and only
    // then print.
    ModelSession session(options);
    FileErr result = session.Open(args.file);
    if (result != FileErr::None) return static_cast<int>(result);
    PdfPrintRequest request;
    request.output = options.output;
    request.makerMode = options.maker;
    request.modelCps = options.cps;
    request.skipEmptyLists = args.skipEmptyLists;
    // Only the base name goes into the request, e.g. "dir/radio.hcf" gives "radio.hcf".
    request.fileName = std::filesystem::path(args.file).filename().string();
    if (!args.sheet.empty()) {
        // A sheet counts as existing when the text "<sheet>_Cells" exists, e.g. sheet "Conv" needs
        // "Conv_Cells".
        if (!cmcGTex::Current().Exists(args.sheet + "_Cells"))
            return UsageError("no sheet named '" + args.sheet + "'");
        request.sheet = args.sheet;
    }
    bool existed = false;
    // Checked before printing, because a failure inside PrintToPdf would give no cause.
    if (!CanCreate(options.output, existed)) return kExitCannotCreate;
    PdfPrintResult printed = PrintToPdf(cmcGTex::Current(), &session.Handler(), request);
    if (printed.pages == 0) {
        // A file left empty is removed only if this run created it. A file that already existed
        // stays.
        if (!existed) std::remove(options.output.c_str());
        return UsageError("sheet '" + request.sheet + "' gives no page (it is marked NoPrint" +
                          (request.skipEmptyLists ? ", or it is a list without an entry in use)" : ")"));
    }
    // "1 page written", otherwise "N pages written".
    std::printf("%d page%s written to %s\n", printed.pages, printed.pages == 1 ? "" : "s",
                options.output.c_str());
    return kExitOk;
#endif
}

}  // namespace

void AddPrintCommand(CommandLine& cli) {
    auto args = std::make_shared<PrintArgs>();
    CLI::App& command = cli.Add("print", "print the pages, or one page, into a PDF file (no display needed)",
                                "klr52m-cli print radio.hcf -o radio.pdf",
                                [&options = cli.options(), args] { return RunPrint(options, *args); });
    command.add_option("FILE", args->file, "clone data file")->required();
    cli.AddOutput(command, "PDF file to create", true);
    command.add_option("SHEET", args->sheet, "the page's sheet name (every printable page when not given)");
    command.add_flag("--skip-empty-lists", args->skipEmptyLists,
                     "leave out list pages (channels, call memories, ...) without an entry in use");
}

}  // namespace klr::cli
