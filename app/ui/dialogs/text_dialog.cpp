/*
 * Shows a read-only text and prints it on request. PrintMemo asks for the printer and the range
 * and takes the whole text or the selection; PrintLines has BreakMemoLines cut it to the page
 * width, then draws it page by page. The breaks are measured with the painter's own metrics, since
 * those of the screen would not match the drawn text.
 */
#include "app/ui/dialogs/text_dialog.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocumentFragment>

#include "app/model/translation.h"
#include "app/model/util/units.h"
#include "app/ui/dialogs/prompt_dialog.h"

namespace veldomark::app {
namespace {

constexpr int kMarginMillimetres = 10;
constexpr int kLastPage = 999;

void PrintLines(QPrinter& printer, const QFont& font, const QString& text, int margin) {
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  painter.setFont(font);
  // A margin of 10 at 600 dots per inch gives 236 dots.
  const int inset = qRound(margin * printer.resolution() / kMillimetresPerInch);
  const QRect area = QRect(0, 0, printer.width(), printer.height()).adjusted(inset, inset, -inset, -inset);
  const int line_height = std::max(painter.fontMetrics().height() * 5 / 4, 1);
  const qsizetype lines_per_page = std::max(area.height() / line_height, 1);
  const QStringList lines = BreakMemoLines(text, painter.fontMetrics(), area.width());

  const bool ranged = printer.printRange() == QPrinter::PageRange;
  const int first = ranged ? printer.fromPage() : 1, last = ranged ? printer.toPage() : kLastPage;
  bool started = false;
  // A printer that makes copies itself gets one pass; otherwise the whole range is drawn again for
  // each copy.
  for (int copy = printer.supportsMultipleCopies() ? 1 : printer.copyCount(); copy > 0; --copy) {
    // Pages count from 1, and the end of the text stops the loop: with 120 lines at 50 a page,
    // page 3 holds the last 20 and page 4 is not printed, even if the range includes it.
    for (int page = first; page <= last && (page - 1) * lines_per_page < lines.size(); ++page) {
      if (std::exchange(started, true)) printer.newPage();
      int y = area.top() + painter.fontMetrics().ascent();
      for (const QString& line : lines.mid((page - 1) * lines_per_page, lines_per_page)) {
        painter.drawText(area.left(), y, line);
        y += line_height;
      }
    }
  }
}

}  // namespace

QStringList BreakMemoLines(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (QString rest : QString(text).replace('\t', ' ').split('\n')) {
    for (int advance; rest.size() > 1 && (advance = metrics.horizontalAdvance(rest)) > width;) {
      // Estimates the cut from the average character width: 100 characters that take 2000 give 25
      // for a width of 500. The break falls after the last blank among those, or after the 25th
      // when there is none. At least one character goes each turn, so the loop ends.
      const qsizetype fitting = std::max<qsizetype>(rest.size() * width / std::max(advance, 1), 1);
      const qsizetype blank = rest.lastIndexOf(' ', fitting - 1);
      lines += rest.left(blank >= 0 ? blank + 1 : fitting);
      rest.remove(0, lines.last().size());
    }
    lines += rest;
  }
  return lines;
}

void PrintMemo(QPlainTextEdit& memo, const QString& title, int margin) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title);
  printer.setFullPage(true);
  QPrintDialog dialog(&printer, &memo);
  dialog.setMinMax(1, kLastPage);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, memo.textCursor().hasSelection());
  if (dialog.exec() != QDialog::Accepted) return;
  // Set after the dialog, so it overrides an orientation chosen there.
  printer.setPageOrientation(QPageLayout::Portrait);
  const bool selection = printer.printRange() == QPrinter::Selection;
  // The selection goes through a fragment because toPlainText gives line feeds, at which
  // BreakMemoLines splits; selectedText would give paragraph separators.
  PrintLines(printer, memo.font(), selection ? memo.textCursor().selection().toPlainText() : memo.toPlainText(),
             margin);
}

void ExecuteTextDialog(QWidget* parent, const QString& caption, const QString& text) {
  PromptDialog dialog(parent, {.caption = caption});
  auto* memo = new QPlainTextEdit(text);
  memo->setReadOnly(true);
  dialog.AddField({}, memo, 1);
  QObject::connect(dialog.AddToolButton(Tr("&Imprimer")), &QPushButton::clicked,
                   [memo] { PrintMemo(*memo, Tr("PDF Veldomark EULA"), kMarginMillimetres); });
  dialog.AddResultButton(Tr("&Fermer"), QDialog::Rejected);
  dialog.resize(640, 520);
  dialog.exec();
}

}  // namespace veldomark::app
