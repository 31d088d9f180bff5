#include "app/editor/typing_echo.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/editing/content/page_object.h"
#include "app/viewer/interaction/marked_object.h"
#include "app/viewer/page_view.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

/// Invisible text (render mode 3), which a scan's recognised words are.
constexpr int kInvisibleMode = 3;

double Length(Point vector) { return std::hypot(vector.x, vector.y); }

Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

/// The line's own frame: x along its baseline, y up its height, in page points from the start of its baseline.
std::optional<QTransform> LineFrame(const Corners& corners) {
  const Point along = Minus(corners.bottom_right, corners.bottom_left);
  const Point up = Minus(corners.top_left, corners.bottom_left);
  const double width = Length(along), height = Length(up);
  if (!(width > 0) || !(height > 0)) return std::nullopt;
  return QTransform(along.x / width, along.y / width, up.x / height, up.y / height, corners.bottom_left.x,
                    corners.bottom_left.y);
}

QColor ColorOf(TColor color) { return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF); }
std::size_t CommonPrefix(const QString& a, const QString& b) {
  std::size_t same = 0;
  while (same < static_cast<std::size_t>(std::min(a.size(), b.size())) && a[same] == b[same]) ++same;
  return same;
}

/// How many characters `a` and `b` end with alike, after the first `same` of each.
qsizetype CommonSuffix(const QString& a, const QString& b, qsizetype same) {
  const qsizetype most = std::min(a.size(), b.size()) - same;
  qsizetype kept = 0;
  while (kept < most && a[a.size() - 1 - kept] == b[b.size() - 1 - kept]) ++kept;
  return kept;
}

/// What the echo covers of the line from `from` along it, in its frame: its height, or an em where it is lower, and
/// its descent, with a little room for the glyphs' edges.
QRectF Covered(const EchoedLine& line, double width, double height, double from) {
  return QRectF(from, -line.descent - line.em * 0.05, width - from + line.em * 0.05,
                std::max(height, line.em) + line.descent + line.em * 0.1);
}

qsizetype NextCharacter(const QString& text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? at + 2 : at + 1;
}

char32_t CharacterAt(const QString& text, qsizetype at) {
  const qsizetype next = NextCharacter(text, at);
  return next == at + 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

bool Near(QPointF a, QPointF b) {
  constexpr double kPixel = 0.5;
  return std::abs(a.x() - b.x()) < kPixel && std::abs(a.y() - b.y()) < kPixel;
}

}  // namespace

std::optional<EchoedLine> EchoedLine::Of(const PageObject& line, const PageObjectListing& listing,
                                         const ListedText& run) {
  const auto valid = [&](const ListedText& text) {
    return text.font >= 0 && text.font < std::ssize(listing.fonts) && text.state >= 0 &&
           text.state < std::ssize(listing.states);
  };
  if (!valid(run)) return std::nullopt;
  const ListedFont* font = &listing.fonts[static_cast<std::size_t>(run.font)];
  const ListedState* state = &listing.states[static_cast<std::size_t>(run.state)];
  if (font->vertical || !LineFrame(line.corners)) return std::nullopt;
  // The em along the line's height: the size through the text matrix and the matrix in force.
  const Matrix to_page = run.text_matrix * state->ctm;
  const double em = Length(to_page.ApplyLinear({0, run.size}));
  if (!(em > 0) || !std::isfinite(em)) return std::nullopt;
  return EchoedLine{.text = line.title,
                    .corners = line.corners,
                    .descent = line.descent,
                    .face = FaceLike(font->base_font),
                    .em = em,
                    .ink = ColorOf(state->fill.color),
                    .invisible = run.render_mode == kInvisibleMode};
}

std::optional<EchoedLine::RunGlyphs> EchoedLine::RunGlyphs::Of(const Corners& corners, const PageObjectListing& listing,
                                                               const ListedText& run) {
  const std::optional<QTransform> frame = LineFrame(corners);
  if (!frame || run.font < 0 || run.font >= std::ssize(listing.fonts) || run.state < 0 ||
      run.state >= std::ssize(listing.states))
    return std::nullopt;
  const ListedFont& font = listing.fonts[static_cast<std::size_t>(run.font)];
  const ListedState& state = listing.states[static_cast<std::size_t>(run.state)];
  const Matrix to_page = run.text_matrix * state.ctm;
  bool invertible = false;
  const QTransform page_to_line = frame->inverted(&invertible);
  if (!invertible) return std::nullopt;
  // The run's text space in the line's frame, without their origins.
  const QTransform linear(page_to_line.m11(), page_to_line.m12(), page_to_line.m21(), page_to_line.m22(), 0, 0);
  const Point origin = to_page.Apply({0, 0});
  return RunGlyphs{.spacing = {.to_line = QTransform(to_page.a, to_page.b, to_page.c, to_page.d, 0, 0) * linear,
                               .size = run.size,
                               .char_spacing = run.char_spacing,
                               .word_spacing = run.word_spacing,
                               .one_byte_codes = !font.composite,
                               .scaling = run.horizontal_scaling / 100,
                               .rise = run.rise,
                               .origin = page_to_line.map(QPointF(origin.x, origin.y))},
                   .ink = ColorOf(state.fill.color)};
}

const EchoedLine::RunGlyphs* EchoedLine::TypedInto(qsizetype from) const {
  const RunGlyphs* into = runs.empty() ? nullptr : &runs.front();
  for (const RunGlyphs& run : runs) {
    if (run.from < from) into = &run;
  }
  return into;
}

EchoedLine::TypedGlyph EchoedLine::GlyphOf(const RunGlyphs* into, char32_t character) const {
  if (!into || !into->shapes) return {};
  return {into->shapes->Find(character), into->spacing, into->ink};
}

TypingEcho::TypingEcho(PageView& view) : view_(view) {
  picture_timer_.setSingleShot(true);
  picture_timer_.setInterval(0);
  QObject::connect(&picture_timer_, &QTimer::timeout, [this] { TakePicture(); });
  const int flash = QApplication::cursorFlashTime();
  blink_.setInterval(flash > 0 ? flash / 2 : 500);
  QObject::connect(&blink_, &QTimer::timeout, [this] {
    caret_shown_ = !caret_shown_;
    Repaint();
  });
}

void TypingEcho::SetLine(int page, EchoedLine line) {
  const bool same_place = line_ && page == page_;
  before_ = same_place ? std::move(line_) : std::nullopt;
  page_ = page;
  // The page around the line's start: what the echo covers the line's old letters with.
  const std::optional<QTransform> frame = LineFrame(line.corners);
  const QPointF outside = frame->map(QPointF(-line.em * 0.3, line.em * 0.3));
  const QPointF pixel = view_.TransformOf(page - 1).ToImage(outside);
  const QImage picture = view_.viewport()->grab(QRect(pixel.toPoint(), QSize(1, 1))).toImage();
  if (view_.viewport()->rect().contains(pixel.toPoint()) && !picture.isNull()) line.paper = picture.pixelColor(0, 0);
  line_ = std::move(line);
  TakePicture();
}

void TypingEcho::TakePicture() {
  picture_.reset();
  const EchoedLine* shown = ShownLine();
  if (!shown || page_ < 1 || page_ > view_.PageCount()) return Repaint();
  const std::optional<QTransform> frame = LineFrame(shown->corners);
  const PageTransform transform = view_.TransformOf(page_ - 1);
  const double width = Length(Minus(shown->corners.bottom_right, shown->corners.bottom_left));
  const double height = Length(Minus(shown->corners.top_left, shown->corners.bottom_left));
  QPolygonF region;
  for (const QPointF corner : QPolygonF(Covered(*shown, width, height, 0)))
    region << transform.ToImage(frame->map(corner));
  const QRect area = region.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & view_.viewport()->rect();
  if (area.isEmpty()) return Repaint();
  // The page and what the view marks on it, without the blocks of the canvas over it and without the echo.
  const qreal ratio = view_.viewport()->devicePixelRatioF();
  QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(shown->paper);
  taking_picture_ = true;
  view_.viewport()->render(&image, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
  taking_picture_ = false;
  picture_ = Picture{.text = shown->text,
                     .origin = transform.ToImage(frame->map(QPointF(0, 0))),
                     .along = transform.ToImage(frame->map(QPointF(1, 0))),
                     .area = area,
                     .image = std::move(image),
                     .settled = view_.ShowsPresentState(page_ - 1, MarkedObject::QuadOf(shown->corners))};
  Repaint();
}

void TypingEcho::Clear() {
  Repaint();
  line_.reset();
  before_.reset();
  typed_.clear();
  SetCaret(-1, -1);
}

void TypingEcho::SetCaret(qsizetype from, qsizetype to) {
  caret_from_ = from;
  caret_to_ = std::max(from, to);
  // A caret blinks, at the desktop's pace; a selection stays.
  caret_shown_ = true;
  if (from >= 0 && to <= from && QApplication::cursorFlashTime() > 0) {
    blink_.start();
  } else {
    blink_.stop();
  }
  Repaint();
}

void TypingEcho::SetTyped(const QString& typed) {
  typed_ = typed;
  Repaint();
}

const EchoedLine* TypingEcho::ShownLine() const {
  if (!line_) return nullptr;
  if (!before_ || view_.ShowsPresentState(page_ - 1, MarkedObject::QuadOf(line_->corners))) return &*line_;
  return &*before_;
}

bool TypingEcho::Drawing() const {
  const EchoedLine* shown = ShownLine();
  return shown && !shown->invisible && shown->text != typed_;
}

void TypingEcho::Repaint() const {
  if (!line_ || page_ < 1 || page_ > view_.PageCount()) return;
  const PageTransform transform = view_.TransformOf(page_ - 1);
  for (const EchoedLine* line : {&*line_, before_ ? &*before_ : nullptr}) {
    const std::optional<QTransform> frame = line ? LineFrame(line->corners) : std::nullopt;
    if (!frame) continue;
    // As far as the typed text may reach: well beyond the line's end.
    const QRectF reach(-line->em, -line->descent - line->em, 1e4, line->em * 3 + line->descent);
    QPolygonF shown;
    for (const QPointF corner : {reach.topLeft(), reach.topRight(), reach.bottomRight(), reach.bottomLeft()})
      shown << transform.ToImage(frame->map(corner));
    view_.viewport()->update(shown.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2) & view_.viewport()->rect());
  }
}

struct TypingEcho::Layout {
  QFontMetricsF metrics;
  /// From the measured face to the line's size, and how far the line's own text is stretched to its width.
  double scale = 1, placed = 1, stretch = 1;
  /// How many characters the typed text has of the line's own first, and where the rest of it starts.
  qsizetype same = 0;
  double start = 0;
  /// How many it ends with of the line's own, drawn as the view showed them, and how far they are moved along.
  qsizetype kept = 0;
  double shift = 0;
  /// The line, and its text that the typed characters go into.
  const EchoedLine* line = nullptr;
  const EchoedLine::RunGlyphs* into = nullptr;
  /// The painter's own transform, to the view's pixels.
  QTransform view;
  double width = 0, height = 0;
  QTransform line_to_view;

  /// Where character `at` of `typed` starts along the line, in its frame: where the engine draws the line's own
  /// characters, and what is typed after them in the installed face.
  double X(const EchoedLine& line, const QString& typed, qsizetype at) const {
    const QString& own = line.text;
    if (at <= same && std::ssize(line.places) == own.size() + 1) return line.places[static_cast<std::size_t>(at)];
    if (at <= same) return at == own.size() ? width : metrics.horizontalAdvance(own.left(at)) * scale * placed;
    if (kept > 0 && at >= typed.size() - kept)
      return line.places[static_cast<std::size_t>(at - typed.size() + own.size())] + shift;
    return start + Typed(typed, same, at);
  }

  /// How far the typed characters from `from` to `to` reach along the line: each by the advance of the glyph that
  /// the line's font draws it with, else by the installed face's.
  double Typed(const QString& typed, qsizetype from, qsizetype to) const {
    double width = 0;
    for (qsizetype at = from; at < to;) {
      const qsizetype next = NextCharacter(typed, at);
      width += Advance(typed, at, next);
      at = next;
    }
    return width;
  }

  double Advance(const QString& typed, qsizetype at, qsizetype next) const {
    const char32_t character = CharacterAt(typed, at);
    if (const EchoedLine::TypedGlyph typed_glyph = line->GlyphOf(into, character); typed_glyph.glyph)
      return FontShapes::Advance(*typed_glyph.glyph, character, typed_glyph.spacing);
    return metrics.horizontalAdvance(typed.mid(at, next - at)) * scale * stretch;
  }
};

void TypingEcho::Paint(QPainter& painter, const PageSheet& sheet) const {
  const EchoedLine* shown = ShownLine();
  if (taking_picture_ || sheet.index + 1 != page_ || !shown || shown->invisible) return;
  // What the line shows is the one that the view shows: the present line once its picture has come.
  const EchoedLine& line = *shown;
  const std::optional<QTransform> frame = LineFrame(line.corners);
  if (!frame) return;
  Layout layout{.metrics = QFontMetricsF(line.face), .scale = line.em / kFaceMeasuredSize};
  layout.width = Length(Minus(line.corners.bottom_right, line.corners.bottom_left));
  // Where the line's own text stands in the installed face, stretched to the line's width: what is typed after the
  // line's end starts there, and what replaces its middle where the face puts it. The letters are stretched as far as
  // the faces' measures differ, and no further: a line with spaces or leaders placed by positions is wider than its
  // letters.
  constexpr double kMostStretch = 1.15;
  const double measured = layout.metrics.horizontalAdvance(line.text) * layout.scale;
  layout.placed = measured > 0 ? layout.width / measured : 1;
  // Where the engine places the characters of the text typed into, they alone say it: the other texts of the line
  // may be of other fonts and sizes, a raised mark's smaller.
  double stretched = layout.placed;
  if (std::ssize(line.places) == line.text.size() + 1 && 0 <= line.run_from && line.run_from < line.run_to &&
      line.run_to <= line.text.size()) {
    const double own = layout.metrics.horizontalAdvance(line.text.mid(line.run_from, line.run_to - line.run_from));
    const double drawn =
        line.places[static_cast<std::size_t>(line.run_to)] - line.places[static_cast<std::size_t>(line.run_from)];
    if (own > 0 && drawn > 0) stretched = drawn / (own * layout.scale);
  }
  layout.stretch = stretched > 1 / kMostStretch && stretched < kMostStretch ? stretched : 1;
  layout.same = static_cast<qsizetype>(CommonPrefix(line.text, typed_));
  layout.line = &line;
  layout.into = line.TypedInto(layout.same);
  layout.start = layout.X(line, typed_, layout.same);
  layout.height = Length(Minus(line.corners.top_left, line.corners.bottom_left));
  // The end of the line that the keys left alone stays as the engine drew it, where its places say it starts, once
  // the view's picture of the line as it now shows is at hand.
  const bool pictured = picture_ && picture_->text == line.text &&
                        Near(picture_->origin, sheet.transform.ToImage(frame->map(QPointF(0, 0)))) &&
                        Near(picture_->along, sheet.transform.ToImage(frame->map(QPointF(1, 0)))) &&
                        (picture_->settled || !view_.ShowsPresentState(page_ - 1, MarkedObject::QuadOf(line.corners)));
  if (!pictured && !picture_timer_.isActive()) picture_timer_.start();
  if (pictured && std::ssize(line.places) == line.text.size() + 1) {
    layout.kept = CommonSuffix(line.text, typed_, layout.same);
    layout.shift = layout.start + layout.Typed(typed_, layout.same, typed_.size() - layout.kept) -
                   line.places[static_cast<std::size_t>(line.text.size() - layout.kept)];
  }

  // Line space to view pixels, through three corners of a unit square.
  const auto to_view = [&](QPointF point) { return sheet.transform.ToImage(frame->map(point)); };
  const QPolygonF unit{QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
  if (!QTransform::quadToQuad(unit, QPolygonF{to_view({0, 0}), to_view({1, 0}), to_view({1, 1}), to_view({0, 1})},
                              layout.line_to_view))
    return;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  layout.view = painter.transform();
  painter.setTransform(layout.line_to_view, true);
  if (Drawing()) {
    const double start = layout.start, width = layout.width;
    if (start < width) painter.fillRect(Covered(line, width, layout.height, start), line.paper);
    PaintTyped(painter, line, layout, layout.same, typed_.size() - layout.kept);
    if (layout.kept > 0) PaintKeptEnd(painter, line, layout);
  }
  PaintCaret(painter, line, layout);
  painter.restore();
}

void TypingEcho::PaintTyped(QPainter& painter, const EchoedLine& line, const Layout& layout, qsizetype from,
                            qsizetype to) const {
  double pen = layout.start;
  for (qsizetype at = from; at < to;) {
    const qsizetype next = NextCharacter(typed_, at);
    const char32_t character = CharacterAt(typed_, at);
    painter.save();
    if (const EchoedLine::TypedGlyph typed_glyph = line.GlyphOf(layout.into, character); typed_glyph.glyph) {
      painter.setTransform(FontShapes::Placement(typed_glyph.spacing, pen), true);
      painter.fillPath(typed_glyph.glyph->outline, typed_glyph.ink);
    } else {
      painter.translate(pen, 0);
      painter.scale(layout.scale * layout.stretch, -layout.scale);
      painter.setFont(line.face);
      painter.setPen(line.ink);
      painter.drawText(QPointF(0, 0), typed_.mid(at, next - at));
    }
    painter.restore();
    pen += layout.Advance(typed_, at, next);
    at = next;
  }
}

void TypingEcho::PaintKeptEnd(QPainter& painter, const EchoedLine& line, const Layout& layout) const {
  const double from = line.places[static_cast<std::size_t>(line.text.size() - layout.kept)];
  const QPolygonF kept = layout.line_to_view.map(QPolygonF(Covered(line, layout.width, layout.height, from)));
  const QPointF shift = layout.line_to_view.map(QPointF(layout.shift, 0)) - layout.line_to_view.map(QPointF(0, 0));
  painter.save();
  painter.setTransform(layout.view);
  QPainterPath clip;
  clip.addPolygon(kept.translated(shift));
  painter.setClipPath(clip);
  painter.drawImage(QPointF(picture_->area.topLeft()) + shift, picture_->image);
  painter.restore();
}

void TypingEcho::PaintCaret(QPainter& painter, const EchoedLine& line, const Layout& layout) const {
  if (caret_from_ < 0 || caret_from_ > typed_.size()) return;
  const double bottom = -line.descent, top = std::max(layout.height, line.em);
  const double from = layout.X(line, typed_, caret_from_);
  QPen pen(Qt::red);
  pen.setCosmetic(true);
  if (caret_to_ <= caret_from_) {
    if (!caret_shown_) return;
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawLine(QPointF(from, bottom), QPointF(from, top));
    return;
  }
  const double to = layout.X(line, typed_, std::min(caret_to_, typed_.size()));
  pen.setWidth(1);
  painter.setPen(pen);
  painter.setBrush(QBrush(Qt::gray, Qt::BDiagPattern));
  painter.drawRect(QRectF(from, bottom, to - from, top - bottom));
}

}  // namespace veldomark::app
