/*
 * Keeps an ordered list of paths in which each item carries its own selected flag, so reordering
 * items carries the selection with them. Positions count from 0, and -1 stands for no selected
 * item. Two separate functions turn a file's size into readable text.
 */
#include "app/tools/import/import_file_list.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace veldomark::app {

QStringList ImportFileList::Paths() const {
  QStringList paths;
  for (const Item& item : items_) paths += item.path;
  return paths;
}

void ImportFileList::Add(const QStringList& paths) {
  for (const QString& path : paths) items_.push_back({path, false});
}

void ImportFileList::RemoveSelected() {
  std::erase_if(items_, [](const Item& item) { return item.selected; });
}

void ImportFileList::SelectAll(bool selected) {
  for (Item& item : items_) item.selected = selected;
}

void ImportFileList::InvertSelection() {
  for (Item& item : items_) item.selected = !item.selected;
}

bool ImportFileList::HasSelection() const { return FirstSelected() >= 0; }

bool ImportFileList::AllSelected() const {
  // An empty list counts as fully selected, because all_of holds when there is nothing to test.
  return std::ranges::all_of(items_, [](const Item& item) { return item.selected; });
}

int ImportFileList::FirstSelected() const {
  const auto found = std::ranges::find_if(items_, [](const Item& item) { return item.selected; });
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int ImportFileList::LastSelected() const {
  for (int index = Count() - 1; index >= 0; --index) {
    if (items_[index].selected) return index;
  }
  return -1;
}

void ImportFileList::MoveUp() {
  // Ascending order moves a selected block together: with b and c selected, a b c becomes b a c,
  // then b c a.
  for (int index = 1; index < Count(); ++index) {
    if (items_[index].selected && !items_[index - 1].selected) std::swap(items_[index], items_[index - 1]);
  }
}

void ImportFileList::MoveDown() {
  // Runs from the end, because an ascending pass would carry one selected item all the way down in
  // a single call.
  for (int index = Count() - 2; index >= 0; --index) {
    if (items_[index].selected && !items_[index + 1].selected) std::swap(items_[index], items_[index + 1]);
  }
}

void ImportFileList::MoveSelectedBefore(int target) {
  target = std::clamp(target, 0, Count());
  // A selected target stands for the first unselected item after it.
  while (target < Count() && items_[target].selected) ++target;
  // The target counts positions before anything is taken out. With a and c selected in a b c d,
  // target 2 advances to 3, and the result is b a c d.
  std::vector<Item> moved, before, after;
  for (int index = 0; index < Count(); ++index) {
    (items_[index].selected ? moved : index < target ? before : after).push_back(items_[index]);
  }
  items_ = std::move(before);
  items_.insert(items_.end(), moved.begin(), moved.end());
  items_.insert(items_.end(), after.begin(), after.end());
}

QString FileSizeText(qint64 bytes) {
  constexpr double kKilo = 1024, kMega = 1048576, kGiga = 1073741824;
  const auto text = [](double value, const char* unit) {
    // Trailing zeros go, and the separator with them if nothing follows it: 1.50 becomes 1.5, and
    // 100.00 becomes 100.
    return QLocale().toString(value, 'f', 2).remove(QRegularExpression("[.,]?0+$")) + ' ' + unit;
  };
  if (bytes > kGiga) return text(bytes / kGiga, "GB");
  if (bytes > kMega) return text(bytes / kMega, "MB");
  if (bytes <= kKilo) return text(static_cast<double>(bytes), "bytes");
  return text(bytes / kKilo, "KB");
}

QString GetFileSizeText(const QString& path) {
  const QFileInfo file(path);
  return file.exists() ? FileSizeText(file.size()) : QString();
}

}  // namespace veldomark::app
