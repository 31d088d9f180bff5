#include "platform/system/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <tuple>

#include "platform/system/random.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

namespace fs = std::filesystem;

constexpr auto kNewFilePermissions = static_cast<fs::perms>(0666);

fs::path DirectoryOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

/// As far as the user and the file system allow; a file without its old owner is still better than no save.
void CopyOwnerAndPermissions(const struct stat& old, int descriptor) {
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0) std::ignore = fchown(descriptor, -1, old.st_gid);
  fchmod(descriptor, old.st_mode & ACCESSPERMS);
}

/// A replacement's temporary file is hidden and named after the document it replaces, so that a later save of that
/// document finds what a save that was killed has left. Its name keeps within the longest that file systems take.
std::string TemporaryPrefix(const fs::path& target) {
  constexpr size_t kLongestName = 255;
  constexpr std::string_view kMark = ".saving-";
  constexpr size_t kUniquePart = 8;  // NewUniqueName.
  std::string name = target.filename().native();
  if (const size_t room = kLongestName - 1 - kMark.size() - kUniquePart; name.size() > room) {
    name.resize(room);
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80)) name.pop_back();  // A cut character.
  }
  return "." + name + std::string(kMark);
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  constexpr size_t kUniquePart = 8;
  if (!name.starts_with(prefix) || name.size() != prefix.size() + kUniquePart) return false;
  return std::ranges::all_of(name.substr(prefix.size()), [](char c) { return HexDigitValue(c) >= 0; });
}

bool IsSameFile(const fs::path& path, int descriptor) {
  struct stat named {
  }, open{};
  return lstat(path.c_str(), &named) == 0 && fstat(descriptor, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

/// Every running replacement holds a lock on its temporary file, which goes with its process; an unlocked one was left
/// by a save that never finished.
void RemoveLeftovers(const fs::path& directory, std::string_view prefix) {
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path& path = entry->path();
    if (!IsTemporaryName(path.filename().native(), prefix)) continue;
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        IsSameFile(path, descriptor)) {
      RemoveFile(path);
    }
    close(descriptor);
  }
}

/// A new temporary file, locked for as long as it is open. Its name is checked once the lock is held, since a save
/// that cleans up may have taken it for a leftover just before.
std::unique_ptr<TempFile> CreateLockedTemporary(const fs::path& directory, std::string_view prefix,
                                                fs::perms permissions) {
  constexpr int kAttempts = 10;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    auto file = TempFile::Create(directory, prefix, "", permissions);
    if (!file) return nullptr;
    const int descriptor = file->Content().Descriptor();
    if (flock(descriptor, LOCK_EX) == 0 && IsSameFile(file->Path(), descriptor)) return file;
  }
  return nullptr;
}

/// Nothing, with `error` in errno for the caller to report.
std::nullptr_t Refused(int error) {
  errno = error;
  return nullptr;
}

void SyncDirectory(const fs::path& directory) {
  const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

fs::path WideToPath(std::u16string_view text) { return WideToUtf8(text); }
std::u16string PathToWide(const fs::path& path) { return Utf8ToWide(path.native()); }

bool FileExists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool DirectoryExists(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool RemoveFile(const fs::path& path) { return unlink(path.c_str()) == 0; }

fs::path TempDirectory() {
  std::error_code error;
  fs::path directory = fs::temp_directory_path(error);
  return error ? "/tmp" : directory;
}

fs::path ProgramDirectory() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path();
}

std::optional<std::string> ReadFile(const fs::path& path) {
  const auto file = FileStream::OpenForReading(path);
  if (!file) return std::nullopt;
  std::string bytes = file->ReadAll();
  if (std::ssize(bytes) != file->Size()) return std::nullopt;
  return bytes;
}

std::unique_ptr<TempFile> TempFile::Create(const fs::path& directory, std::string_view prefix, std::string_view suffix,
                                           fs::perms permissions) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    fs::path path = directory / std::string(prefix).append(NewUniqueName()).append(suffix);
    if (auto content = FileStream::CreateNew(path, permissions)) {
      return std::unique_ptr<TempFile>(new TempFile(std::move(path), std::move(content)));
    }
    if (errno != EEXIST) break;
  }
  return nullptr;
}

TempFile::TempFile(fs::path path, std::unique_ptr<FileStream> content)
    : path_(std::move(path)), content_(std::move(content)) {}

TempFile::~TempFile() {
  if (!path_.empty()) RemoveFile(path_);
}

bool TempFile::KeepAs(const fs::path& target) {
  if (!content_->Sync() || std::rename(path_.c_str(), target.c_str()) != 0) return false;
  path_.clear();
  SyncDirectory(DirectoryOf(target));
  return true;
}

void RemoveSaveLeftovers(const fs::path& document) {
  if (document.has_filename()) RemoveLeftovers(DirectoryOf(document), TemporaryPrefix(document));
}

std::unique_ptr<FileReplacement> FileReplacement::Begin(const fs::path& target) {
  if (!target.has_filename()) return Refused(EISDIR);
  struct stat old {};
  const bool exists = lstat(target.c_str(), &old) == 0;
  const bool is_link = exists && S_ISLNK(old.st_mode);
  // A link to a file being read stands for that file all the same: the output would be the input.
  if (exists && FileStream::IsHeldOpen(target)) return Refused(ETXTBSY);
  if (exists && !is_link && !S_ISREG(old.st_mode)) return Refused(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
  if (exists && !is_link && access(target.c_str(), W_OK) != 0) return nullptr;
  const bool keeps_file = exists && !is_link;
  const fs::path directory = DirectoryOf(target);
  const std::string prefix = TemporaryPrefix(target);
  RemoveLeftovers(directory, prefix);
  auto file = CreateLockedTemporary(directory, prefix, keeps_file ? TempFile::kOwnerOnly : kNewFilePermissions);
  if (!file) return nullptr;
  if (keeps_file) CopyOwnerAndPermissions(old, file->Content().Descriptor());
  return std::unique_ptr<FileReplacement>(new FileReplacement(target, std::move(file)));
}

FileReplacement::FileReplacement(fs::path target, std::unique_ptr<TempFile> file)
    : target_(std::move(target)), file_(std::move(file)) {}

bool FileReplacement::Commit() { return file_->KeepAs(target_); }

std::error_code TryReplaceFile(const fs::path& target, std::string_view bytes) {
  errno = 0;
  const auto replacement = FileReplacement::Begin(target);
  if (replacement && replacement->Output().Write(bytes) && replacement->Commit()) return {};
  return {errno != 0 ? errno : EIO, std::generic_category()};  // Read before the temporary file is removed.
}

bool ReplaceFile(const fs::path& target, std::string_view bytes) { return !TryReplaceFile(target, bytes); }

}  // namespace veldomark
