// The snapshots of one document. Each remembers the one that was current when it was taken, so they form a tree.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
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
  /// Its change touched nothing but the pages' content (see DocumentChange::content_only).
  bool content_only = false;
  /// The pages whose picture alone its change touched, under the same numbers before and after it; none when it may
  /// have touched anything. Going back over the change touches those pages again, and no others.
  std::optional<std::vector<int>> pages;
  /// Beyond the history's bound: it is neither shown nor restored any more, and its bytes are gone unless a later
  /// snapshot is built on them.
  bool dropped = false;
};

/// The bytes lie in temporary files that lose their names at once, so none is left behind, even by a crash. A snapshot
/// holds what its change made, not a copy of the file: most are an update that follows the bytes of an earlier state.
class ChangeHistory {
 public:
  /// The bytes of one state of the document: a whole file, or an update that follows the bytes of an earlier state,
  /// which it keeps alive. Shared by the snapshots and the engine that were made from it.
  class State {
   public:
    State(std::shared_ptr<const State> base, std::unique_ptr<TempFile> file, std::int64_t own_size);
    ~State();

    /// Of the whole file that the state stands for.
    std::int64_t Size() const { return size_; }
    /// Of its own piece, which the file that it follows lacks.
    std::int64_t OwnSize() const { return own_size_; }
    /// The number of pieces that make up the file, its own included.
    int Pieces() const { return pieces_; }
    const std::shared_ptr<const State>& Base() const { return base_; }

    /// The whole file; none when a piece can no longer be read.
    std::optional<std::string> Read() const;

   private:
    bool ReadOwn(std::string& into) const;

    std::shared_ptr<const State> base_;
    std::unique_ptr<TempFile> file_;  ///< Null for an empty piece.
    std::int64_t own_size_;
    std::int64_t size_;
    int pieces_;
  };
  using StatePtr = std::shared_ptr<const State>;

  explicit ChangeHistory(QString temp_folder);
  ~ChangeHistory();

  /// In the order they were taken; an index never changes.
  const std::vector<Snapshot>& Snapshots() const { return snapshots_; }
  /// -1 while there is none.
  int CurrentIndex() const { return current_; }
  void SetCurrentIndex(int index) { current_ = index; }
  /// Whether the snapshot is there to be restored.
  bool Holds(int index) const;

  /// The most snapshots kept. Beyond it the oldest are dropped first; the current one never is.
  void SetLimit(int most);

  /// A state that is the whole file `bytes`. Null when it cannot be stored.
  StatePtr Store(std::string_view bytes) const;
  /// A state whose file is that of `base` followed by `update`. Null when it cannot be stored.
  StatePtr Store(StatePtr base, std::string_view update) const;

  /// Adds a child of the current snapshot and makes it current. A null state is a failure, which changes nothing.
  [[nodiscard]] bool Append(StatePtr state, const QString& reason, const Access& access, bool is_signed,
                            bool content_only = false, std::optional<std::vector<int>> pages = std::nullopt);
  [[nodiscard]] bool Append(std::string_view bytes, const QString& reason, const Access& access, bool is_signed) {
    return Append(Store(bytes), reason, access, is_signed);
  }
  /// Puts `state` in the current snapshot, which must be the newest, as a later state of the same change. On failure,
  /// or when the current snapshot is not the newest, nothing changes.
  [[nodiscard]] bool ReplaceCurrent(StatePtr state, const QString& reason, const Access& access, bool is_signed,
                                    bool content_only = false, std::optional<std::vector<int>> pages = std::nullopt);
  /// Gives a snapshot a state of the same bytes, such as one piece in place of many: no change of the history.
  void ReplaceState(int index, StatePtr state) const;
  /// Drops the newest snapshot; if it was current, its parent becomes so.
  void DeleteLast();

  /// Null for a snapshot that is not held.
  StatePtr StateOf(int index) const;
  std::optional<std::string> Read(int index) const;

  /// The bytes on the disk that the snapshots kept need, each piece counted once.
  std::int64_t StoredBytes() const;

  /// After logging in or out: the snapshots that `before` opened are opened by `after` from now on.
  void ReplaceAccess(const Access& before, const Access& after);

 private:
  void DropBeyondLimit();

  QString temp_folder_;
  std::vector<Snapshot> snapshots_;
  /// One for each snapshot; null for those dropped. Mutable for ReplaceState, which keeps the bytes.
  mutable std::vector<StatePtr> states_;
  int current_ = -1;
  int limit_ = 0;  ///< 0 keeps them all.
};

}  // namespace veldomark::app
