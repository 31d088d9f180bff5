// The snapshots of one document. Each remembers the one that was current when it was taken, so they form a tree.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/documents/access.h"

namespace veldomark {
class TempFile;
}

namespace veldomark::app {

struct Snapshot {
  QString reason;
  QDateTime date;
  int previous = -1;
  Access access;  ///< What opens this snapshot, which a change of protection makes differ from its neighbours.
  bool is_signed = false;
};

/// The bytes lie in temporary files that lose their names at once, so none is left behind, even by a crash.
class ChangeHistory {
 public:
  explicit ChangeHistory(QString temp_folder);
  ~ChangeHistory();

  /// In the order they were taken.
  const std::vector<Snapshot>& Snapshots() const { return snapshots_; }
  /// -1 while there is none.
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index) { current_ = index; }

  /// Adds a child of the current snapshot and makes it current. On failure nothing changes.
  [[nodiscard]] bool Append(std::string_view bytes, const QString& reason, const Access& access, bool is_signed);
  /// Writes `bytes` over the current snapshot, which must be the newest, as a later state of the same change. On
  /// failure, or when the current snapshot is not the newest, nothing changes.
  [[nodiscard]] bool ReplaceCurrent(std::string_view bytes, const QString& reason, const Access& access,
                                    bool is_signed);
  /// Drops the newest snapshot; if it was current, its parent becomes so.
  void DeleteLast();
  std::optional<std::string> Read(int index) const;

  /// After logging in or out: the snapshots that `before` opened are opened by `after` from now on.
  void ReplaceAccess(const Access& before, const Access& after);

 private:
  QString temp_folder_;
  std::vector<Snapshot> snapshots_;
  std::vector<std::unique_ptr<TempFile>> files_;
  int current_ = -1;
};

}  // namespace veldomark::app
