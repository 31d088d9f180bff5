// Typing into the selected text line. The input holds the whole line as a reader sees it, across the texts of its
// runs: the caret, a selection, End and Home work in all of it, and so does the pointer: a press on the line's
// characters puts the caret between them and a drag from there selects, the line staying where it is and typed into.
// Elsewhere on its blocks (their edges, beside and above the characters) the line is moved and turned as with the
// select tool. What the keys type is drawn at once, over the page; the texts that it changes are rewritten once the
// keys rest, and all that is typed into one line, until the user leaves it, is one change.
#pragma once

#include <QString>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/editing/content/line_text.h"
#include "app/editor/page_font_shapes.h"
#include "app/editor/tools/select_tool.h"
#include "app/editor/typing_echo.h"

namespace veldomark::app {

class TypeTool : public SelectTool {
 public:
  explicit TypeTool(EditorSurface& surface);

  /// Typing goes into the line of the selection's text, with the caret at the line's end.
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

  /// The characters of the line that the input's selection holds, as the line now stands, each part with those of its
  /// own (none for a selection of the blanks between them alone); no list without a selection. The selection stays
  /// while the input has lost the focus to the inspector or the palette, which act on it, and ends with a press on the
  /// canvas, typing or a line changed otherwise.
  std::optional<std::vector<LineText::Selected>> SelectedCharacters() const;
  /// Whether what the keys typed waits to be written.
  bool Pending() const { return timer_.isActive(); }

  void Press(const DiagramPress& press) override;
  void Release(const DiagramRelease& release) override;
  void TextDragged(QPointF scene) override;
  void Abandon() override;
  void CaretMoved() override;
  /// Delete with the caret at the end of the line, where it has nothing to delete, deletes the line as on the canvas.
  bool Key(const QKeyEvent& key, bool in_input) override;
  void Typed() override;
  Qt::CursorShape CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const override;

 private:
  void Write();
  /// The input shows `text`, its caret at `caret` (clamped to it).
  void ShowText(const QString& text, qsizetype caret);
  /// Reads the line of the text at `position` of the edited page's objects.
  void ReadLine(int position);
  /// The echo follows the line as the page now has it.
  void EchoLine();
  /// The glyphs that the listing's font `font` draws `text` with, read where they are not yet known.
  std::shared_ptr<FontShapes> LearnGlyphs(int font, const QString& text);
  void EndEcho();
  /// The echo draws the input's caret, or the characters selected.
  void ShowCaret();
  /// The whole line's box, from the start of its first text to the end of its last.
  Corners LineCorners() const;
  /// The caret's position in the line that a press at `scene` gives: on its characters, from the descent of its
  /// runs to the top of the tallest and from its start to its end; none elsewhere, and where the line's glyphs are
  /// not placed.
  std::optional<qsizetype> PositionAt(QPointF scene) const;
  /// Whether `item` is the block of one of the line's texts.
  bool OfLine(const DiagramItem& item) const;
  /// A drag that selects in the line ends; false when none was under way.
  bool EndSelecting();

  QTimer timer_;
  /// The text that typing began in, the line it stands on, as the page's present objects have it, with the
  /// identifiers of its texts, and the line's characters that the page shows now.
  std::string id_;
  LineText line_;
  std::vector<std::string> line_ids_;
  /// The run of the listing that places the line's first text, -1 for none: the edits of the line rewrite only what
  /// stands after its placing operator, so that the page read again lists the line from the same run.
  int line_run_ = -1;
  /// Whether the selection is the whole line, which it then stays as the line changes.
  bool whole_line_ = false;
  QString applied_;
  /// The input's selection, from and to, kept once the input loses the focus (which takes its selection away); empty
  /// for none.
  qsizetype selected_from_ = 0;
  qsizetype selected_to_ = 0;
  /// The snapshot that this line's typing last wrote, which the next write replaces; -1 before.
  int snapshot_ = -1;
  /// While the pointer, pressed on the line's characters, selects in it: where the press put the caret.
  std::optional<qsizetype> selecting_from_;
  /// Over the view while a line is typed into.
  std::unique_ptr<TypingEcho> echo_;
  /// The glyphs of the fonts typed in, which the echo draws with, and the fonts (of the listing) of the line's texts.
  PageFontShapes font_shapes_;
  std::vector<int> echo_fonts_;
};

}  // namespace veldomark::app
