// Shows a plain text, and prints it.
#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;
class QPlainTextEdit;
class QWidget;

namespace veldomark::app {

void ExecuteTextDialog(QWidget* parent, const QString& caption, const QString& text);

/// Asks for a printer, then prints the memo's text or its selection with margins in millimetres.
void PrintMemo(QPlainTextEdit& memo, const QString& title, int margin);

/// The lines that `text` takes on paper: cut after a blank where there is one, and tabs as blanks.
QStringList BreakMemoLines(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace veldomark::app
