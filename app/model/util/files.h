// Files named by the application's texts.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace veldomark::app {

std::optional<std::string> ReadFileBytes(const QString& path);
/// Replaces the file only by a completed write. A symbolic link of that name is replaced, never written through.
bool WriteFileBytes(const QString& path, std::string_view bytes);
/// The same; on failure, the system's reason.
std::error_code TryWriteFileBytes(const QString& path, std::string_view bytes);
/// Whether anything has the name already: a file, a folder, or a symbolic link, even one that leads nowhere.
bool NameIsTaken(const QString& path);
/// Removes the hidden files that saves of the document which were killed left beside it.
void RemoveSaveLeftovers(const QString& document);

/// 32 upper-case digits.
QString MD5Hex(std::string_view bytes);
/// Empty when the file cannot be read.
QString GetFileMD5Hex(const QString& path);

/// The lower-case extension with its dot, or nothing.
QString FileExtension(const QString& path);
/// The file name without its folder and extension.
QString FileTitle(const QString& path);
/// Makes a title safe as the name of a file inside a folder: separators and control characters become "_".
QString SafeFileName(QString title);

/// A folder that only the user may enter, for files that others must not read; empty when there is none.
QString PrivateFolder();

/// Deletes the files of a folder that match a pattern such as "WOX_*", ignoring failures.
void DeleteFilesByMask(const QString& folder, const QString& mask);

}  // namespace veldomark::app
