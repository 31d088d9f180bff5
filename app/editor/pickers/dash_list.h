// The dash editor of the border style picker as a list of numbers in the user's unit: item 0 the phase, then the
// lengths of dashes and gaps in turn, and the pattern's text "[on off ...] phase".
#pragma once

#include <QString>
#include <QStringList>

#include "app/editor/tools/insert_tools.h"
#include "app/model/util/units.h"

namespace veldomark::app {

enum class DashPreset { kDash, kDot, kDashDot, kDashDotDot };

/// What the dash editor is working for: a selected object in the editor, or a new one being inserted.
struct DashContext {
  bool insert_mode = false;
  InsertKind inserted = InsertKind::kShape;
  bool editor_mode = true;
  /// The selected object takes a pattern of any length; otherwise one dash and one gap.
  bool can_add_dash = true;
};

class DashList {
 public:
  /// The list from a pattern's text; a text without "] " gives an empty phase and no lengths.
  static DashList Parse(const QString& title);
  /// A preset in points, converted to `unit`, with the phase 0.
  static DashList Preset(DashPreset preset, Unit unit, QChar separator);

  /// "[" the lengths "] " the phase; "[] 0" when the list has only the phase and it is empty.
  QString Title() const;
  const QStringList& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

  void Update(int item, const QString& value);
  void Add(const QString& value) { items_ << value; }
  /// Gives the item that takes the deleted one's place, or the new last item.
  int Delete(int item);

  // Whether each command applies to the chosen item (-1 for none) in `context`.
  bool CanUpdate(int chosen, const DashContext& context) const;
  bool CanAdd(const DashContext& context) const;
  bool CanDelete(int chosen, const DashContext& context) const;
  static bool CanUsePreset(DashPreset preset, const DashContext& context);

 private:
  QStringList items_{QString()};
};

}  // namespace veldomark::app
