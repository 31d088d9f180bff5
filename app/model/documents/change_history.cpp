/*
 * Keeps the states of a document as chains of pieces in temporary files, next to a list of
 * snapshots that describe them. Store turns bytes into a State, then Append or ReplaceCurrent
 * files it; Read joins a chain back into a whole file. The vectors states_ and snapshots_ run in
 * parallel and must grow and shrink together. Dropping a snapshot empties its slot instead of
 * erasing it, which keeps the indexes valid.
 */
#include "app/model/documents/change_history.h"

#include <algorithm>
#include <unordered_set>

#include "app/model/util/text.h"
#include "platform/system/files.h"

namespace veldomark::app {

// The sums use the member base_, since the parameter has been moved from by then; this relies on
// base_ being declared first. A 200-byte update on a one-piece base of 1000 bytes gives a size of
// 1200 and 2 pieces.
ChangeHistory::State::State(std::shared_ptr<const State> base, std::unique_ptr<TempFile> file, std::int64_t own_size)
    : base_(std::move(base)),
      file_(std::move(file)),
      own_size_(own_size),
      size_(own_size + (base_ ? base_->Size() : 0)),
      pieces_(1 + (base_ ? base_->Pieces() : 0)) {}

ChangeHistory::State::~State() = default;

// Appends to what is already in the string. After a short read the string keeps its enlarged tail,
// so the caller must discard it, as Read does.
bool ChangeHistory::State::ReadOwn(std::string& into) const {
  if (!file_) return true;
  const std::size_t start = into.size();
  into.resize(start + static_cast<std::size_t>(own_size_));
  FileStream& content = file_->Content();
  content.Seek(0);
  return content.Read(std::span(into).subspan(start)) == static_cast<std::size_t>(own_size_);
}

std::optional<std::string> ChangeHistory::State::Read() const {
  std::vector<const State*> pieces;
  // Walks from the newest piece to the oldest; the loop below goes backwards, because an update
  // must follow the bytes it was made for.
  for (const State* state = this; state; state = state->base_.get()) pieces.push_back(state);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size_));
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
    if (!(*piece)->ReadOwn(bytes)) return std::nullopt;
  }
  return bytes;
}

ChangeHistory::ChangeHistory(QString temp_folder) : temp_folder_(std::move(temp_folder)) {}

ChangeHistory::~ChangeHistory() = default;

bool ChangeHistory::Holds(int index) const {
  return index >= 0 && index < std::ssize(states_) && states_[static_cast<std::size_t>(index)] != nullptr;
}

void ChangeHistory::SetLimit(int most) {
  limit_ = std::max(most, 0);
  DropBeyondLimit();
}

// An empty file counts as a failure here, whereas an empty update in the other overload is valid
// and yields a state with no file of its own.
ChangeHistory::StatePtr ChangeHistory::Store(std::string_view bytes) const {
  if (bytes.empty()) return nullptr;
  return Store(nullptr, bytes);
}

ChangeHistory::StatePtr ChangeHistory::Store(StatePtr base, std::string_view update) const {
  std::unique_ptr<TempFile> file;
  if (!update.empty()) {
    file = TempFile::Create(WideToPath(ToWide(temp_folder_)), "WOX");
    if (!file) return nullptr;
    RemoveFile(file->Path());
    // The open handle still reaches the content after the name is gone. On failure the local
    // pointer releases the file on return.
    if (!file->Content().Write(update) || !file->Content().Flush()) return nullptr;
  }
  return std::make_shared<const State>(std::move(base), std::move(file), std::ssize(update));
}

// The parent is read from current_ before that moves on. With snapshots 0 to 2 and current 1, the
// new one gets index 3 and parent 1, and 2 stays as another branch.
bool ChangeHistory::Append(StatePtr state, const QString& reason, const Access& access, bool is_signed,
                           bool content_only, std::optional<std::vector<int>> pages) {
  if (!state) return false;
  states_.push_back(std::move(state));
  snapshots_.push_back({.reason = reason,
                        .date = QDateTime::currentDateTime(),
                        .previous = current_,
                        .access = access,
                        .is_signed = is_signed,
                        .content_only = content_only,
                        .pages = std::move(pages)});
  current_ = std::ssize(snapshots_) - 1;
  DropBeyondLimit();
  return true;
}

bool ChangeHistory::ReplaceCurrent(StatePtr state, const QString& reason, const Access& access, bool is_signed,
                                   bool content_only, std::optional<std::vector<int>> pages) {
  if (!state || current_ < 0 || current_ != std::ssize(snapshots_) - 1) return false;
  states_.back() = std::move(state);
  Snapshot& replaced = snapshots_.back();
  replaced.reason = reason;
  replaced.date = QDateTime::currentDateTime();
  replaced.access = access;
  replaced.is_signed = is_signed;
  // The snapshot now covers both changes, so it is content-only only if both were. Its parent is
  // left as it was.
  replaced.content_only = replaced.content_only && content_only;
  // Pages 2, 5 merged with 5, 3 become 2, 3, 5; sorting comes first because unique removes only
  // adjacent duplicates. If either list is absent, the result is unknown too.
  if (replaced.pages && pages) {
    replaced.pages->insert(replaced.pages->end(), pages->begin(), pages->end());
    std::ranges::sort(*replaced.pages);
    replaced.pages->erase(std::ranges::unique(*replaced.pages).begin(), replaced.pages->end());
  } else {
    replaced.pages.reset();
  }
  return true;
}

void ChangeHistory::ReplaceState(int index, StatePtr state) const {
  if (Holds(index) && state) states_[static_cast<std::size_t>(index)] = std::move(state);
}

// No link is left dangling, since a parent is always older than its child.
void ChangeHistory::DeleteLast() {
  if (snapshots_.empty()) return;
  if (current_ == std::ssize(snapshots_) - 1) current_ = snapshots_.back().previous;
  snapshots_.pop_back();
  states_.pop_back();
}

ChangeHistory::StatePtr ChangeHistory::StateOf(int index) const {
  return Holds(index) ? states_[static_cast<std::size_t>(index)] : nullptr;
}

std::optional<std::string> ChangeHistory::Read(int index) const {
  const StatePtr state = StateOf(index);
  return state ? state->Read() : std::nullopt;
}

std::int64_t ChangeHistory::StoredBytes() const {
  std::unordered_set<const State*> counted;
  std::int64_t total = 0;
  for (const StatePtr& kept : states_) {
    // Stops at a state already counted, because its bases were counted with it. Two updates of 200
    // and 300 bytes on one base of 1000 add up to 1500.
    for (const State* state = kept.get(); state && counted.insert(state).second; state = state->Base().get()) {
      total += state->OwnSize();
    }
  }
  return total;
}

void ChangeHistory::DropBeyondLimit() {
  if (limit_ <= 0) return;
  auto held = std::ranges::count_if(states_, [](const StatePtr& state) { return state != nullptr; });
  for (std::size_t index = 0; held > limit_ && index < states_.size(); ++index) {
    // The current snapshot is passed over but still counts as held. With a limit of 2, four held
    // and current 0, this drops 1 and 2 and keeps 0 and 3.
    if (!states_[index] || std::cmp_equal(index, current_)) continue;
    states_[index] = nullptr;
    snapshots_[index].dropped = true;
    --held;
  }
}

void ChangeHistory::ReplaceAccess(const Access& before, const Access& after) {
  for (Snapshot& snapshot : snapshots_) {
    if (snapshot.access == before) snapshot.access = after;
  }
}

}  // namespace veldomark::app
