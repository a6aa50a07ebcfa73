// The Qt printing path offscreen: the progress window's geometry and buttons, the setup dialog's
// Cancel, and a PDF file as the printer.
#include "gui/print_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <iterator>
#include <regex>

#include "gui/print_progress.h"
#include "print/pdf_print.h"
#include "shell/print_layout.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// Returns the process's QApplication, creating one only if none exists yet, so any test in the
// binary can call this first. QApplication keeps references to argc and argv, so they are statics
// that outlive it.
QApplication& PrintApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // never destroyed: see exit order
    return *app;
}

// Counts pages by scanning the raw bytes of the PDF for page objects. A missing file reads as an
// empty string and gives 0.
int PdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The [^s] after "/Page" keeps the page-tree node "/Type /Pages" from being counted. It also
    // means a match needs one more character after the name.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The message's size hint drives the whole layout. For example, a message 150 wide gives a window
// 300 wide and a button qRound(1.2 * 150) = 180 wide. The other positions are compared with
// LayOutProgress, fed the same three sizes.
TEST(PrintProgress, PlacesMessageAndButtonFromTheMessageSizeAndCancels) {
    PrintApp();
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    int cancels = 0;
    // The callback only counts calls, so the test can check that a click and Escape each reach it
    // exactly once.
    cuiPrintProgress progress(&main, "Printing", "Printing & waiting", "Stop", [&] { ++cancels; });
    const QSize m = progress.Message()->sizeHint();
    const ProgressLayout l = LayOutProgress(m.width(), m.height(), progress.Button()->sizeHint().height());
    EXPECT_EQ(progress.width(), 2 * m.width());
    EXPECT_EQ(progress.size(), QSize(l.clientWidth, l.clientHeight));
    EXPECT_EQ(progress.Message()->geometry(), QRect(l.message.left, l.message.top, m.width(), m.height()));
    EXPECT_EQ(progress.Button()->geometry().top(), l.button.top);
    EXPECT_EQ(progress.Button()->width(), qRound(1.2 * m.width()));
    EXPECT_EQ(progress.Message()->text(), "Printing & waiting");
    EXPECT_TRUE(progress.Button()->isDefault());

    // The window is shown first so that the simulated click and key events go to a visible widget.
    progress.show();
    QTest::mouseClick(progress.Button(), Qt::LeftButton);
    // On a dialog, Escape would normally close it. Here it must only call the cancel callback, and
    // the window must stay visible.
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(progress.isVisible());  // only the print job closes it
}

TEST(PrintService, SetupCancelledGivesNoPrinterAndTheMainWindowStaysEnabled) {
    PrintApp();
    QWidget main;
    QtPrintService service(&main);
    EXPECT_TRUE(service.HasPrinter());  // the PDF output counts
    // This replaces the setup dialog with a lambda that returns false, which acts like the user
    // pressing Cancel without opening a modal dialog. Setup must then return no printer and leave
    // the main window enabled.
    service.setupDialog = [](QPrinter&, QWidget*) { return false; };
    EXPECT_EQ(service.Setup(), nullptr);
    EXPECT_TRUE(main.isEnabled());
}

// The tree names four sheets. S2 is marked NoPrint, and the entry carrying (Flag0=1) counts only
// in maker mode. The expected page counts are therefore 2 normally and 3 with makerMode.
TEST(PdfPrint, EveryPrintableSheetOfTheTreeOnItsOwnPage) {
    PrintApp();
    test::OverlayFixture ovl(
        "#GI_Sys_AppTitle\nApp\n#GI_Sys_AppTitleRev\nApp Rev 1\n#GI_Sys_Maker\nMaker\n"
        "#GI_Sys_Printer_Margins\n10,10,10,10\n#GI_Sys_Printer_FontPoints\n9\n#GI_Sys_Printer_FrameFont\n8\n"
        "#GI_Sys_Printer_NoPrinter\nNone.\n#GI_Sys_Printer_PrintingDialog\nP\nPrinting\nCancel\n"
        "#GI_Tree_Main_BasicCell\n\n#GI_Tree_Main_Body\n"
        "+{(%CallSheet:S1)}One\n +{(%CallSheet:S2)}Two\n +{(%CallSheet:S3)(Flag0=1)}Maker\n "
        "+{(%CallSheet:S4)}Four\n#\n"
        "#S1_Style\n(TitleString=First)\n#S1_BasicCell\n\n#S1_Cells\n{WH}one|{WH}1\n"
        "#S2_Style\n(NoPrint)\n#S2_BasicCell\n\n#S2_Cells\n{WH}two\n"
        "#S3_Style\n\n#S3_BasicCell\n\n#S3_Cells\n{WH}three\n"
        "#S4_Style\n\n#S4_BasicCell\n\n#S4_Cells\n{WH}four\n"
        "#End_Of_Ovl\n");
    test::TempDir dir;
    PdfPrintRequest request;
    request.output = dir.File("all.pdf");
    // Checks the page count PrintToPdf reports and also the number of page objects actually
    // written to the file.
    EXPECT_EQ(PrintToPdf(ovl.Store(), nullptr, request).pages, 2);
    EXPECT_EQ(PdfPages(request.output), 2);

    request.output = dir.File("maker.pdf");
    request.makerMode = true;
    EXPECT_EQ(PrintToPdf(ovl.Store(), nullptr, request).pages, 3);
    EXPECT_EQ(PdfPages(request.output), 3);

    // The request is reused, so makerMode is still true here. Setting sheet limits printing to
    // that one sheet: the NoPrint sheet S2 gives no pages and S4 gives one.
    request.output = dir.File("one.pdf");
    request.sheet = "S2";
    EXPECT_EQ(PrintToPdf(ovl.Store(), nullptr, request).pages, 0);
    request.sheet = "S4";
    EXPECT_EQ(PrintToPdf(ovl.Store(), nullptr, request).pages, 1);
    EXPECT_EQ(PdfPages(request.output), 1);
}

}  // namespace
}  // namespace klr
