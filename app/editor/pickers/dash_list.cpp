/*
 * Keeps a dash pattern as a list of texts and turns it into the bracketed form and back. Item 0 is
 * the phase and is never removed, so the list has at least one item; the lengths after it are
 * dashes at odd places and gaps at even ones. The Can functions only answer which commands fit a
 * context: the changing functions do not ask them, so the caller must.
 */
#include "app/editor/pickers/dash_list.h"

#include "app/editing/properties/dash_text.h"

namespace veldomark::app {
namespace {

/// Texts, shapes and barcodes draw any pattern; fields and annotations only one dash and one gap.
bool TakesFullPattern(InsertKind kind) {
  return kind == InsertKind::kText || kind == InsertKind::kShape || kind == InsertKind::kBarcode;
}

constexpr int kOneDashOneGap = 3;

}  // namespace

// "[4 2] 0" gives the items 0, 4, 2. The blank after the bracket is required: "[4 2]" alone gives
// an empty phase and no lengths. Without an opening bracket before it, only the phase is read.
DashList DashList::Parse(const QString& title) {
  DashList list;
  const int end = title.indexOf("] ");
  if (end < 0) return list;
  list.items_[0] = title.mid(end + 2);
  const int start = title.indexOf('[');
  if (start < 0 || start > end) return list;
  for (const QString& length : title.mid(start + 1, end - start - 1).split(' ', Qt::SkipEmptyParts)) list.Add(length);
  return list;
}

DashList DashList::Preset(DashPreset preset, Unit unit, QChar separator) {
  // Indexed by the value of DashPreset, so the rows must keep the order of its names.
  static const std::vector<double> kLengths[] = {{4, 2}, {1, 1}, {6, 2, 1, 2}, {6, 2, 1, 2, 1, 2}};
  DashList list;
  list.items_[0] = "0";
  for (const double points : kLengths[static_cast<int>(preset)]) {
    list.Add(DashFigure(PointsToUserUnit(points, unit), separator));
  }
  return list;
}

QString DashList::Title() const {
  QString phase = items_.front();
  if (items_.size() == 1) return "[] " + (phase.isEmpty() ? QStringLiteral("0") : phase);
  return "[" + items_.mid(1).join(' ') + "] " + phase;
}

void DashList::Update(int item, const QString& value) {
  if (item >= 0 && item < Count()) items_[item] = value;
}

int DashList::Delete(int item) {
  // The phase stays.
  if (item < 1 || item >= Count()) return item;
  items_.removeAt(item);
  // Of the items 0, 4, 2, deleting item 2 gives 1, the new last one. Deleting item 1 gives 1
  // again, and the gap that moves there becomes a dash.
  return std::min(item, Count() - 1);
}

bool DashList::CanUpdate(int chosen, const DashContext& c) const {
  if (chosen < 0 || chosen >= Count()) return false;
  if (c.insert_mode) return chosen != 0 || TakesFullPattern(c.inserted);
  return c.editor_mode && (chosen != 0 || c.can_add_dash);
}

// Where only one dash and one gap are taken, adding stops at three items, the phase counted.
bool DashList::CanAdd(const DashContext& c) const {
  if (c.insert_mode) {
    if (c.inserted == InsertKind::kImage) return false;
    return TakesFullPattern(c.inserted) || Count() < kOneDashOneGap;
  }
  return c.editor_mode && (c.can_add_dash || Count() < kOneDashOneGap);
}

bool DashList::CanDelete(int chosen, const DashContext& c) const {
  return c.editor_mode && chosen > 0 && chosen < Count();
}

bool DashList::CanUsePreset(DashPreset preset, const DashContext& c) {
  // These two have four and six lengths, more than one dash and one gap.
  const bool mixed = preset == DashPreset::kDashDot || preset == DashPreset::kDashDotDot;
  if (c.insert_mode) return mixed ? TakesFullPattern(c.inserted) : c.inserted != InsertKind::kImage;
  return c.editor_mode && (!mixed || c.can_add_dash);
}

}  // namespace veldomark::app
