/*
 * Registers a callback that shows the system print dialog for a PrintChoice and stores the answer
 * in the choice's request. The choice's page limits and offered ranges go into the printer and the
 * dialog before it opens, and the printer object is read back once the user accepts. A false
 * result means that nothing is to be printed, and the request then stays as it was.
 */
#include "app/tools/print/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "app/model/option_requests.h"
#include "app/tools/print/print_choice.h"

namespace veldomark::app {

void RegisterPrintDialog(OptionRequests& options, QWidget& parent) {
  options.Register<PrintChoice>([&parent](PrintChoice& choice) {
    QPrinter printer;
    QPrintDialog dialog(&printer, &parent);
    dialog.setMinMax(1, choice.page_count);
    printer.setFromTo(choice.request.first, choice.request.last);
    QAbstractPrintDialog::PrintDialogOptions offered =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile;
    if (choice.selection_offered) offered |= QAbstractPrintDialog::PrintSelection;
    if (choice.range_offered) offered |= QAbstractPrintDialog::PrintPageRange;
    if (choice.request.range == PrintRange::kSelection) printer.setPrintRange(QPrinter::Selection);
    if (choice.file_only) printer.setOutputFormat(QPrinter::PdfFormat);
    dialog.setOptions(offered);
    if (dialog.exec() != QDialog::Accepted) return false;
    const bool to_file = printer.outputFormat() == QPrinter::PdfFormat;
    // A PDF without a file name has nowhere to go, so it ends like a cancelled dialog.
    if (to_file && printer.outputFileName().isEmpty()) return false;
    constexpr double kTenthsPerMillimetre = 10;
    // An A4 sheet of 210 by 297 mm becomes 2100 by 2970, the unit of the request's paper fields.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size() * kTenthsPerMillimetre;
    PrintRequest& request = choice.request;
    // The range is left out here, so it falls back to kAll; the two checks below then set it from
    // the printer. They must stay after this assignment, which would wipe their result.
    request = {.printer = to_file ? QString() : printer.printerName(),
               .first = printer.fromPage(),
               .last = printer.toPage(),
               .copies = std::max(printer.copyCount(), 1),
               .collate = printer.collateCopies(),
               .output_file = to_file ? printer.outputFileName() : QString(),
               .paper_width = to_file ? qRound(paper.width()) : 0,
               .paper_length = to_file ? qRound(paper.height()) : 0};
    if (printer.printRange() == QPrinter::Selection) request.range = PrintRange::kSelection;
    if (printer.printRange() == QPrinter::PageRange) request.range = PrintRange::kPages;
    return true;
  });
}

}  // namespace veldomark::app
