/*
 * Gets a file's birth and modification times from one statx call, in whole seconds.
 */
#include "platform/system/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace veldomark {

std::optional<FileTimes> GetFileTimes(const std::filesystem::path& path) {
  struct statx status = {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0) return std::nullopt;
  const auto instant = [](statx_timestamp time) { return std::chrono::system_clock::from_time_t(time.tv_sec); };
  // statx can succeed without a birth time, so its mask is checked before stx_btime is used.
  return FileTimes{instant(status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime),
                   instant(status.stx_mtime)};
}

}  // namespace veldomark
