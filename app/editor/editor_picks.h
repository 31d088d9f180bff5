// The fields and annotations that the editor has chosen on its page. With the editor on, the annotation and
// form-field commands of the ribbon act on these alone.
#pragma once

#include <QString>
#include <optional>
#include <set>
#include <utility>

namespace veldomark::app {

class DocumentViews;

struct EditorPicks {
  int page = 0;               ///< The editor's page, from 1.
  std::set<int> annotations;  ///< By their place in the page's list, from 1.
  std::set<int> fields;       ///< Fields chosen whole, by index.
  /// Radio buttons, by their group's index and their state name: two groups may share the names of their states.
  std::set<std::pair<int, QString>> radio_buttons;

  bool HasAnnotation() const { return !annotations.empty(); }
  bool HasField() const { return !fields.empty() || !radio_buttons.empty(); }
  bool PicksAnnotation(int page_number, int index) const { return page_number == page && annotations.contains(index); }
  /// The field itself, or one of its radio buttons.
  bool PicksField(int field) const;
  bool PicksRadioButton(int group, const QString& state) const {
    return fields.contains(group) || radio_buttons.contains({group, state});
  }
};

/// What the editor of the active view has chosen; empty when that view is not in the editor's mode.
std::optional<EditorPicks> ActiveEditorPicks(DocumentViews& views);

}  // namespace veldomark::app
