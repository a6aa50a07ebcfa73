// print FILE -o OUT.pdf [SHEET]: the window program's print path with a PDF file as the printer,
// without dialogs; every printable sheet of the tree when no sheet is named.
#include <cstdio>
#include <cstdlib>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"
#include "texts/overlay_texts.h"
#ifdef KLR_CLI_HAS_QT
#include "print/pdf_print.h"
#endif

namespace klr::cli {

int RunPrint(const Options& options, const Args& args) {
    if (args.empty() || args.size() > 2) return UsageError("print takes FILE [SHEET]");
    if (options.output.empty()) return UsageError("print needs -o OUT.pdf");
#ifndef KLR_CLI_HAS_QT
    std::fprintf(stderr, "klr52m-cli: this build cannot print: it was made without Qt print support.\n");
    return kExitNoPrinting;
#else
    ModelSession session(options);
    FileErr result = session.Open(args[0]);
    if (result != FileErr::None) return static_cast<int>(result);
    PdfPrintRequest request;
    request.output = options.output;
    request.makerMode = options.maker;
    request.modelCps = options.cps;
    if (args.size() == 2) {
        if (!cmcGTex::Current().Exists(args[1] + "_Cells"))
            return UsageError("no sheet named '" + args[1] + "'");
        request.sheet = args[1];
    }
    PdfPrintResult printed = PrintToPdf(cmcGTex::Current(), &session.Handler(), request);
    if (printed.pages == 0) {
        if (!request.sheet.empty()) {
            std::fprintf(stderr,
                         "klr52m-cli: sheet '%s' is not printed (it is marked NoPrint) or the output could "
                         "not be written.\n",
                         request.sheet.c_str());
        } else {
            std::fprintf(stderr, "klr52m-cli: nothing was printed to '%s'.\n", options.output.c_str());
        }
        return 1;
    }
    std::printf("%d page%s written to %s\n", printed.pages, printed.pages == 1 ? "" : "s",
                options.output.c_str());
    return 0;
#endif
}

}  // namespace klr::cli
