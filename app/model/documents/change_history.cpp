#include "app/model/documents/change_history.h"

#include "app/model/util/text.h"
#include "platform/system/files.h"

namespace veldomark::app {

ChangeHistory::ChangeHistory(QString temp_folder) : temp_folder_(std::move(temp_folder)) {}

ChangeHistory::~ChangeHistory() = default;

bool ChangeHistory::Append(std::string_view bytes, const QString& reason, const Access& access, bool is_signed) {
  auto file = bytes.empty() ? nullptr : TempFile::Create(WideToPath(ToWide(temp_folder_)), "WOX");
  if (!file) return false;
  RemoveFile(file->Path());
  if (!file->Content().Write(bytes) || !file->Content().Flush()) return false;

  files_.push_back(std::move(file));
  snapshots_.push_back({reason, QDateTime::currentDateTime(), current_, access, is_signed});
  current_ = std::ssize(snapshots_) - 1;
  return true;
}

bool ChangeHistory::ReplaceCurrent(std::string_view bytes, const QString& reason, const Access& access,
                                   bool is_signed) {
  if (current_ < 0 || current_ != std::ssize(snapshots_) - 1) return false;
  auto file = bytes.empty() ? nullptr : TempFile::Create(WideToPath(ToWide(temp_folder_)), "WOX");
  if (!file) return false;
  RemoveFile(file->Path());
  if (!file->Content().Write(bytes) || !file->Content().Flush()) return false;
  files_.back() = std::move(file);
  Snapshot& replaced = snapshots_.back();
  replaced.reason = reason;
  replaced.date = QDateTime::currentDateTime();
  replaced.access = access;
  replaced.is_signed = is_signed;
  return true;
}

void ChangeHistory::DeleteLast() {
  if (snapshots_.empty()) return;
  if (current_ == std::ssize(snapshots_) - 1) current_ = snapshots_.back().previous;
  snapshots_.pop_back();
  files_.pop_back();
}

std::optional<std::string> ChangeHistory::Read(int index) const {
  if (index < 0 || index >= std::ssize(files_)) return std::nullopt;
  Stream& file = files_[index]->Content();
  std::string bytes = file.ReadAll();
  return std::ssize(bytes) == file.Size() ? std::optional(std::move(bytes)) : std::nullopt;
}

void ChangeHistory::ReplaceAccess(const Access& before, const Access& after) {
  for (Snapshot& snapshot : snapshots_) {
    if (snapshot.access == before) snapshot.access = after;
  }
}

}  // namespace veldomark::app
