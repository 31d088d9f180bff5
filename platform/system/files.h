// Whole files, temporary files, and the one safe way to write over a user's file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/system/file_stream.h"

namespace veldomark {

/// Paths are UTF-8 on the disk, whatever the locale. Unlike std::filesystem's own conversions, these never throw.
std::filesystem::path WideToPath(std::u16string_view text);
std::u16string PathToWide(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);
bool RemoveFile(const std::filesystem::path& path);

std::filesystem::path TempDirectory();
/// The folder of the running program.
std::filesystem::path ProgramDirectory();

/// Empty when the file cannot be opened or read to its end.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// A new file under an unused name, deleted with this object.
class TempFile {
 public:
  static constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

  /// The name is `prefix`, random characters and `suffix`. Null on failure.
  static std::unique_ptr<TempFile> Create(const std::filesystem::path& directory, std::string_view prefix,
                                          std::string_view suffix = {},
                                          std::filesystem::perms permissions = kOwnerOnly);
  ~TempFile();

  const std::filesystem::path& Path() const { return path_; }
  FileStream& Content() { return *content_; }
  /// Gives the file its lasting name, replacing any file there; it is then no longer deleted.
  bool KeepAs(const std::filesystem::path& target);

 private:
  TempFile(std::filesystem::path path, std::unique_ptr<FileStream> content);

  std::filesystem::path path_;
  std::unique_ptr<FileStream> content_;
};

/// Writes a file beside its target and puts it in the target's place only once it is complete and on the disk.
/// Until Commit() succeeds the target is untouched, even if the process is killed.
class FileReplacement {
 public:
  /// Null when the target is write-protected, is no regular file, is held open by a FileStream (itself or through a
  /// link: ETXTBSY), or lies in a folder that takes no new file; errno then says which. The target's permissions are
  /// kept. A symbolic link is never written through, since one put in a folder by someone else would send the bytes
  /// anywhere: the new file takes the place of the link itself.
  static std::unique_ptr<FileReplacement> Begin(const std::filesystem::path& target);

  Stream& Output() { return file_->Content(); }
  [[nodiscard]] bool Commit();

 private:
  FileReplacement(std::filesystem::path target, std::unique_ptr<TempFile> file);

  std::filesystem::path target_;
  std::unique_ptr<TempFile> file_;
};

/// Removes what replacements of the document that were killed before they finished left beside it, as a replacement
/// itself does before it begins; those still being written are kept.
void RemoveSaveLeftovers(const std::filesystem::path& document);

/// Creates or replaces a file through a FileReplacement.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes);
/// The same; on failure, the system's reason.
[[nodiscard]] std::error_code TryReplaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace veldomark
