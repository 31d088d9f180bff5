// The characters typed into a text line as its own font draws them, for the echo of what the keys type: the font's
// glyphs where it shows them, else those of the installed face that the write takes for them, each placed by its
// advance under the run's spacing, as the write then places it.
#pragma once

#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veldomark {
struct FontCharacterShape;
}

namespace veldomark::app {

/// How the run typed into spaces its glyphs, which the write keeps for the new ones.
struct RunSpacing {
  /// From the run's text space, without its origin, to the line's frame (x along the baseline, y up its height).
  QTransform to_line;
  double size = 0;
  /// In text space, as Tc and Tw give them; Tw widens only the blank of a font of one-byte codes.
  double char_spacing = 0;
  double word_spacing = 0;
  bool one_byte_codes = true;
  /// Tz, as a share.
  double scaling = 1;
  double rise = 0;
  /// Where the run starts in the line's frame: its baseline runs from there along `to_line`'s x axis, which the
  /// line's own may cross where the line ends higher or lower than it starts.
  QPointF origin;
};

/// The glyphs of one font of the document, as far as they have been asked for.
class FontShapes {
 public:
  /// How the engine draws the characters of a text, one for each, in order.
  using Reader = std::function<std::vector<FontCharacterShape>(std::u16string_view text)>;

  struct Glyph {
    /// In thousandths of the size.
    double width = 0;
    /// From the pen, in thousandths of the size, y upward.
    QPainterPath outline;
    /// The installed face like the font's, which the write takes for characters that it lacks.
    bool fallback = false;
  };

  /// Asks `read` for the characters of `text` not asked for before.
  void Learn(const QString& text, const Reader& read);
  /// Null for a character whose glyph is not known: the echo draws it in an installed face.
  const Glyph* Find(char32_t character) const;
  /// Where a glyph moves the pen along the line, in its frame.
  static double Advance(const Glyph& glyph, char32_t character, const RunSpacing& run);
  /// From the glyph's own space to the line's frame, for the pen at `pen` along the line.
  static QTransform Placement(const RunSpacing& run, double pen);

 private:
  /// Null where the engine gave no outline.
  std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;
};

/// The characters of a text, each whole.
std::u32string CharactersOf(const QString& text);

}  // namespace veldomark::app
