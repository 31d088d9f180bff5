// The files that the import dialog gathers for conversion, in the order in which they become pages, with a selection
// that moves with them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace veldomark::app {

class ImportFileList {
 public:
  struct Item {
    bool operator==(const Item&) const = default;
    QString path;
    bool selected = false;
  };

  const std::vector<Item>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  QStringList Paths() const;
  /// The files may be there already.
  void Add(const QStringList& paths);
  void RemoveSelected();
  void Clear() { items_.clear(); }

  void Select(int index, bool selected) { items_.at(index).selected = selected; }
  void SelectAll(bool selected);
  void InvertSelection();
  bool HasSelection() const;
  bool AllSelected() const;
  /// The first selected item, or -1.
  int FirstSelected() const;
  int LastSelected() const;

  bool CanMoveUp() const { return HasSelection() && FirstSelected() > 0; }
  bool CanMoveDown() const { return HasSelection() && LastSelected() < Count() - 1; }
  /// Each selected item moves one place, unless it is at the end already; the selection moves with them.
  void MoveUp();
  void MoveDown();
  /// Puts the selected items, in their order, in front of the item at `target`, or at the end when it is Count().
  /// A target that is itself selected keeps its place among them.
  void MoveSelectedBefore(int target);

 private:
  std::vector<Item> items_;
};

/// "1.5 KB": bytes up to 1024, then KB, MB and GB with up to two decimals; empty for a missing file.
QString GetFileSizeText(const QString& path);
QString FileSizeText(qint64 bytes);

}  // namespace veldomark::app
