// Restyles one text or path by writing state operators next to its own drawing operators.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/writers/run_style.h"
#include "app/editing/writers/state_keys.h"
#include "platform/system/geometry.h"

namespace veldomark::app {

struct LineOperators;

class StateWriter {
 public:
  /// `inherited`, for a form's content, gives the colours that it draws with until it sets its own, which what
  /// follows a recoloured text gets back.
  explicit StateWriter(const ContentTree& tree, InheritedColors inherited = {})
      : tree_(tree), inherited_(std::move(inherited)) {}

  /// The new value applies to the text's own text-showing operators alone: the operator in force is replaced when
  /// nothing else relies on it, and otherwise the new one is written before the text and the old one restored after
  /// it, when anything drawn later relies on it. Given `line`, the operators of the text's line as the engine lists
  /// them, the value applies to the whole line that its positioning operator places, run by run: a run's own
  /// operators of the key take the new value too, each keeping what else it says (a size its font, a font its size).
  ContentWrite ApplyTextState(std::string_view object_id, StateKey key, const StateValue& value,
                              const LineOperators* line = nullptr) const;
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
  /// The operator of the key in force before the object, and whether an extended graphics state may have changed the
  /// value since.
  struct InForce {
    int node = kNoNode;
    bool graphics_state_since = false;
  };
  ContentWrite Apply(Span object, StateKey key, const StateValue& value, double font_scale) const;
  ContentWrite ApplyPaintMode(int painting, const StateValue& value) const;
  InForce InForceBefore(const Span& object, StateKey key) const;
  /// What relies on the value of the key after `from`, outside the object, while `scope` lasts and before `until`.
  int CountUsers(const Span& object, StateKey key, int from, int scope, int until) const;
  /// Gives the operators of the key between a line's runs the new value; false when one cannot say it. `last_inner`
  /// becomes the last of them.
  bool RewriteRunSettings(const Span& object, StateKey key, const StateValue& value, const std::string& text,
                          ContentEdits& edits, int& last_inner) const;
  /// What gives back, after the object, the value that was in force before it; empty when nothing can.
  std::string RestoringText(const Span& object, StateKey key, const InForce& in_force, int last_inner) const;

  const ContentTree& tree_;
  InheritedColors inherited_;
};

}  // namespace veldomark::app
