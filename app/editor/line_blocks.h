// The blocks of a line selected whole while a handle of one of them resizes or turns it: the others go with it as
// one piece, so that the line keeps its order and its gaps, rather than each taking the pressed one's size or angle.
#pragma once

#include <map>
#include <string>

#include "app/ui/diagram/box_frame.h"

namespace veldomark::app {

class BoxBlock;

class LineBlocks {
 public:
  /// Where each block of the line stands as the handle is pressed, by its object's identifier.
  void Begin(std::map<std::string, BoxFrame> frames) { start_ = std::move(frames); }
  bool Active() const { return !start_.empty(); }
  /// Lays every other block of the line as the pressed one's change from where it stood says: turned with it about
  /// its centre, or stretched with it from its unmoved edges.
  void Follow(const std::string& pressed_id, const BoxBlock& pressed, const std::map<std::string, BoxBlock*>& blocks,
              int handle) const;
  void End() { start_.clear(); }

 private:
  std::map<std::string, BoxFrame> start_;
};

}  // namespace veldomark::app
