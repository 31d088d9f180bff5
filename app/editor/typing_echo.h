// What the keys typed into a text line, drawn over the page at once, while the line is written only when they rest.
// From the first character that differs to the end of the line, the echo covers what the page shows and draws the
// typed characters there, in an installed face like the line's own; the characters after them that the keys left as
// they were are drawn as the view showed them, moved along the line by the change in width, as the write moves them.
// Once the view shows the page as it stands, the echo draws only what is typed beyond what was written, so the written
// picture takes its place where it stood.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "app/editing/content/corners.h"
#include "app/editor/echo_font_shapes.h"
#include "app/editor/face_like.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark {
struct PageObjectListing;
struct ListedText;
}  // namespace veldomark

namespace veldomark::app {

class PageView;
struct PageObject;

/// How a text line is drawn, as far as the echo needs it.
struct EchoedLine {
  /// What the page shows; the echo draws what the keys changed of it.
  QString text;
  /// In page points, standing on the baseline.
  Corners corners;
  double descent = 0;
  QFont face;
  /// The em of the line's font along its height, in page points.
  double em = 0;
  /// Where each character of `text` starts along the line, from its start in page points, and where the last ends, as
  /// the engine draws them; empty where they are not known, and the installed face places them.
  std::vector<double> places;
  /// The characters of the text typed into, from and to, whose places measure how far the installed face is from
  /// the line's font; the whole line without them.
  qsizetype run_from = 0;
  qsizetype run_to = -1;
  /// How a text of the line draws what is typed into it, which is what is typed after one of its characters (at the
  /// line's start, into its first text): by the glyphs of its font, as far as the engine has said them (null where
  /// it cannot, and the installed face draws them), placed by its spacing, in its colour.
  struct RunGlyphs {
    qsizetype from = 0;
    qsizetype to = 0;
    std::shared_ptr<const FontShapes> shapes;
    RunSpacing spacing;
    QColor ink;

    /// For the text `run`, of the line that stands in `corners`; empty where it has no font or its matrix is flat.
    static std::optional<RunGlyphs> Of(const Corners& corners, const PageObjectListing& listing, const ListedText& run);
  };
  /// The line's texts, in order.
  std::vector<RunGlyphs> runs;
  /// The text that what is typed in place of the characters from `from` on goes into; null when the line has none.
  const RunGlyphs* TypedInto(qsizetype from) const;
  /// The glyph that a character typed into `into` is written with, and how it is spaced, as the write chooses it:
  /// in the font of `into` where it shows it, else in the face like it that the write takes (the write tries the
  /// other fonts of only the texts that it rewrites, which what is typed into one text is not). No glyph where none
  /// is known.
  struct TypedGlyph {
    const FontShapes::Glyph* glyph = nullptr;
    RunSpacing spacing;
    QColor ink;
  };
  TypedGlyph GlyphOf(const RunGlyphs* into, char32_t character) const;
  QColor ink;
  QColor paper = Qt::white;
  bool invisible = false;

  /// Drawn as `run`, the run that the caret types into: in its font, size and colour. Null for a line that shows
  /// nothing to echo: no font, or no box.
  static std::optional<EchoedLine> Of(const PageObject& line, const PageObjectListing& listing, const ListedText& run);
};

class TypingEcho : public PageOverlay {
 public:
  explicit TypingEcho(PageView& view);

  /// The line as the page's present state has it, on page `page` (from 1); the line the view shows until its new
  /// picture comes stays the one before. The paper is read off the view where the line begins.
  void SetLine(int page, EchoedLine line);
  /// Forgets the line: nothing is drawn.
  void Clear();
  /// What the keys have typed so far; the view is repainted where it shows.
  void SetTyped(const QString& typed);
  /// The caret at `from` in the typed text, or the characters selected from `from` to `to`, drawn over the line: the
  /// caret as a red bar that blinks, the selection hatched in grey. A negative `from` draws neither.
  void SetCaret(qsizetype from, qsizetype to);
  const QString& Typed() const { return typed_; }
  /// Whether the echo draws anything now.
  bool Drawing() const;

  void Paint(QPainter& painter, const PageSheet& sheet) const override;

 private:
  /// Where the echo puts the typed text along the line.
  struct Layout;
  void PaintCaret(QPainter& painter, const EchoedLine& line, const Layout& layout) const;
  /// Draws the typed characters from `from` to `to` of the typed text, the first where the layout starts them.
  void PaintTyped(QPainter& painter, const EchoedLine& line, const Layout& layout, qsizetype from, qsizetype to) const;
  /// Draws the end of the line that the keys left as it was from the view's picture of it, moved along the line.
  void PaintKeptEnd(QPainter& painter, const EchoedLine& line, const Layout& layout) const;
  /// Takes the view's picture of the line that it shows, without the echo and the canvas over it.
  void TakePicture();
  /// The line that the view shows now: the present one once its picture has come, else the one before.
  const EchoedLine* ShownLine() const;
  void Repaint() const;

  PageView& view_;
  int page_ = 0;
  std::optional<EchoedLine> line_;
  std::optional<EchoedLine> before_;
  QString typed_;
  qsizetype caret_from_ = -1;
  qsizetype caret_to_ = -1;
  QTimer blink_;
  bool caret_shown_ = true;
  /// The view's picture of the line, in its pixels, and where the line's start and a point along it stood then.
  struct Picture {
    QString text;
    QPointF origin;
    QPointF along;
    QRect area;
    QImage image;
    /// Whether the view's tiles there were of the page's present state: taken before they came, it is taken again.
    bool settled = false;
  };
  std::optional<Picture> picture_;
  /// Taken once the painting that found the picture out of date is over.
  mutable QTimer picture_timer_;
  bool taking_picture_ = false;
};

}  // namespace veldomark::app
