// Typing into the one selected text line, which stays selectable, movable and turnable as with the select tool. What
// the keys type is drawn at once, over the page; the line is rewritten once the keys rest, and all that is typed into
// one line, until the user leaves it, is one change.
#pragma once

#include <QString>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "app/editor/tools/select_tool.h"
#include "app/editor/typing_echo.h"

namespace veldomark::app {

class TypeTool : public SelectTool {
 public:
  explicit TypeTool(EditorSurface& surface);

  /// Typing goes into the selection's text line, with the caret at its end.
  void Activate() override;
  /// Typing ends; what the keys have not yet written is dropped.
  void Deactivate() override { Stop(false); }
  /// Ends typing; with `write`, what was typed and not yet written goes into the page first.
  void Stop(bool write);
  /// Writes what was typed and not yet written.
  void Flush();
  /// After the page was read again, typing goes on into the line under its new identifier; a line that something
  /// else changed shows its new text.
  void Follow(const std::map<std::string, std::string>& followed);

  void Press(const DiagramPress& press) override;
  /// Delete with the caret at the end of the line, where it has nothing to delete, deletes the line as on the canvas.
  /// End and Home go to the end and the start of the line as a reader sees it, into its last or first run.
  bool Key(const QKeyEvent& key, bool in_input) override;
  void Typed() override;
  Qt::CursorShape CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const override;

 private:
  void Write();
  void ShowText(const QString& text);
  /// The echo follows the line as the page now has it.
  void EchoLine();
  void EndEcho();
  /// Types on into the last run (or the first) of the line that the one typed into stands on, its caret at that end;
  /// false when that is the run typed into.
  bool GoToLineEnd(bool end);

  QTimer timer_;
  /// The object being typed into, and the text that the page shows now.
  std::string id_;
  QString applied_;
  /// The snapshot that this line's typing last wrote, which the next write replaces; -1 before.
  int snapshot_ = -1;
  /// Over the view while a line is typed into.
  std::unique_ptr<TypingEcho> echo_;
};

}  // namespace veldomark::app
