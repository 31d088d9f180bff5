// Room for decoding an image whose pixels take much memory.
#pragma once

#include <optional>

#include "engine/render/interpreter/resource_cache.h"

namespace veldomark {

class TPDFStream;

/// Held while an image XObject is decoded. One that its dictionary declares large waits for room in one room of
/// 1 GiB that every renderer and image list of the process shares: the application draws on every core, and each
/// would otherwise decode its own copy of the same large image at once. Others are decoded at once.
class [[nodiscard]] ImageDecodingRoom {
 public:
  explicit ImageDecodingRoom(const TPDFStream& image);

  /// False when the thread's work was asked to stop while it waited.
  explicit operator bool() const { return !hold_ || *hold_; }

 private:
  std::optional<RoomHold> hold_;
};

}  // namespace veldomark
