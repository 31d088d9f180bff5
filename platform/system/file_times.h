// When a file was made and last written.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace veldomark {

struct FileTimes {
  std::chrono::system_clock::time_point created;  ///< The same as `modified` where the file system keeps none.
  std::chrono::system_clock::time_point modified;
};

std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path);

}  // namespace veldomark
