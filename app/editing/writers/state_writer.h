// Restyles one text or path by writing state operators next to its own drawing operators.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "platform/system/geometry.h"

namespace veldomark::app {

enum class StateKey {
  kFillColor,    ///< `color`
  kStrokeColor,  ///< `color`
  kLineWidth,    ///< `number`, points
  kDash,         ///< `text`: the array and the phase in points, "[3 2] 0"
  kLineCap,      ///< `number`, 0..2
  kLineJoin,     ///< `number`, 0..2
  kMiterLimit,   ///< `number`
  // Texts only.
  kFontName,     ///< `text`: the font's resource name in the page, without its slash
  kFontSize,     ///< `number`: the size as seen on the page, in points
  kRenderMode,   ///< `number`, 0..7
  kCharSpacing,  ///< `number`
  kWordSpacing,  ///< `number`
  kHorzScaling,  ///< `number`, percent
  kRise,         ///< `number`
  // Paths only.
  kPaintMode,  ///< `number`: 0 fill, 1 stroke, 2 fill and stroke, 3 neither
};

/// A value already in points: converting from the user's unit is the caller's business.
struct StateValue {
  double number = 0;
  /// Red + 256 × green + 65536 × blue, components 0..255.
  int color = 0;
  std::string text;
};

class StateWriter {
 public:
  explicit StateWriter(const ContentTree& tree) : tree_(tree) {}

  /// The new value applies to the text's own text-showing operators alone: the operator in force is replaced when
  /// nothing else relies on it, and otherwise the new one is written before the text and the old one restored after
  /// it, when anything drawn later relies on it. Given `line_box`, the text's box in page space, the value applies to
  /// the whole line that its positioning operator places, run by run: a run's own operators of the key take the new
  /// value too, each keeping what else it says (a size its font, a font its size).
  ContentWrite ApplyTextState(std::string_view object_id, StateKey key, const StateValue& value,
                              const std::optional<Rect>& line_box = std::nullopt) const;
  /// The same for a path, from its first construction operator to its painting operator.
  ContentWrite ApplyPathState(std::string_view object_id, StateKey key, const StateValue& value) const;

 private:
  struct Span {
    int first;  ///< The first of the object's operators, before which new state goes.
    int last;   ///< The last, after which old state is restored.
    /// Its text-showing operators, when it is a text: the operators of the key between them take the new value too.
    std::vector<int> shows;
  };
  /// What an operator of the key within a text's span says instead.
  std::string InnerSetting(int setter, const Span& object, StateKey key, const StateValue& value) const;
  ContentWrite Apply(Span object, StateKey key, const StateValue& value, double font_scale) const;

  const ContentTree& tree_;
};

}  // namespace veldomark::app
