/*
 * Keeps one font's glyph outlines by character and works out where each one lands on a text line.
 * `Learn` has to run before `Find` can return a glyph, and it records failures too, so that a
 * character is not asked for again. `Advance` and `Placement` hold no state: the pen that one
 * moves along the line is the position the other takes.
 */
#include "app/editor/echo_font_shapes.h"

#include <optional>
#include <string>

#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The glyph as the engine gave it; none where it is not known as an outline, or no face draws it.
std::optional<FontShapes::Glyph> GlyphOf(const FontCharacterShape& shape) {
  constexpr int kByTheFont = 1, kByALikeFace = 2;
  if ((shape.drawn_by != kByTheFont && shape.drawn_by != kByALikeFace) || !shape.outlined) return std::nullopt;
  FontShapes::Glyph glyph{.width = shape.width, .fallback = shape.drawn_by == kByALikeFace};
  glyph.outline.setFillRule(Qt::WindingFill);
  std::size_t at = 0;
  const auto point = [&] {
    const QPointF p(shape.points[at], shape.points[at + 1]);
    at += 2;
    return p;
  };
  // `count` is in points of two numbers each; an element whose points run out is skipped, not read
  // past the end.
  const auto has = [&](std::size_t count) { return at + 2 * count <= shape.points.size(); };
  for (const char element : shape.elements) {
    if (element == 'M' && has(1)) {
      glyph.outline.moveTo(point());
    } else if (element == 'L' && has(1)) {
      glyph.outline.lineTo(point());
    } else if (element == 'Q' && has(2)) {
      // Read into a variable first, because C++ leaves the order in which arguments are evaluated
      // open and each `point()` call moves `at`.
      const QPointF control = point();
      glyph.outline.quadTo(control, point());
    } else if (element == 'C' && has(3)) {
      const QPointF first = point(), second = point();
      glyph.outline.cubicTo(first, second, point());
    } else if (element == 'Z') {
      glyph.outline.closeSubpath();
    }
  }
  return glyph;
}

}  // namespace

std::u32string CharactersOf(const QString& text) {
  std::u32string characters;
  for (const char32_t character : text.toUcs4()) characters += character;
  return characters;
}

void FontShapes::Learn(const QString& text, const Reader& read) {
  std::u16string unknown;
  for (const char32_t character : CharactersOf(text)) {
    if (glyphs_.contains(character) ||
        (character <= 0xFFFF && unknown.find(static_cast<char16_t>(character)) != std::u16string::npos)) {
      continue;
    }
    unknown += QString::fromUcs4(&character, 1).toStdU16String();
  }
  if (unknown.empty()) return;
  // Decoded back from what is asked, so that index `at` means the same character here and in the
  // shapes, even where one takes two UTF-16 units.
  const std::u32string asked = CharactersOf(QString::fromStdU16String(unknown));
  const std::vector<FontCharacterShape> shapes = read(unknown);
  for (std::size_t at = 0; at < asked.size(); ++at) {
    glyphs_[asked[at]] = at < shapes.size() ? GlyphOf(shapes[at]) : std::nullopt;
  }
}

const FontShapes::Glyph* FontShapes::Find(char32_t character) const {
  // A character that was asked for without success and one never asked for both give null.
  const auto found = glyphs_.find(character);
  return found != glyphs_.end() && found->second ? &*found->second : nullptr;
}

double FontShapes::Advance(const Glyph& glyph, char32_t character, const RunSpacing& run) {
  const bool widened = character == U' ' && run.one_byte_codes && !glyph.fallback;
  // Width 500 at size 12 with character spacing 0.1 and scaling 1 gives 6.1; a widened blank with
  // word spacing 2 gives 8.1.
  const double advance =
      (glyph.width / 1000 * run.size + run.char_spacing + (widened ? run.word_spacing : 0)) * run.scaling;
  return run.to_line.map(QPointF(advance, 0)).x();
}

QTransform FontShapes::Placement(const RunSpacing& run, double pen) {
  const QTransform glyph_to_text(run.size * run.scaling / 1000, 0, 0, run.size / 1000, 0, run.rise);
  // On the run's baseline, where it passes `pen` along the line.
  const QPointF along = run.to_line.map(QPointF(1, 0));
  // With the run's x axis mapped to (1, 0.1), a pen 50 past the origin sits 5 higher. An axis with
  // no x part would divide by zero, so it adds no rise.
  const double rise = along.x() != 0 ? (pen - run.origin.x()) * along.y() / along.x() : 0;
  return glyph_to_text * run.to_line * QTransform::fromTranslate(pen, run.origin.y() + rise);
}

}  // namespace veldomark::app
