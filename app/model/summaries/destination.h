// A place in a document that a bookmark, a link or the open action leads to.
#pragma once

#include "engine/api/facade_codes.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The engine's numbers.
enum class DestinationType {
  kNone = dest_type::kNone,
  kXYZ = dest_type::kXyz,
  kFit = dest_type::kFit,
  kFitH = dest_type::kFitH,
  kFitV = dest_type::kFitV,
  kFitR = dest_type::kFitR,
  kFitB = dest_type::kFitB,
  kFitBH = dest_type::kFitBH,
  kFitBV = dest_type::kFitBV
};

/// Positions are in page points, y upward; what the type leaves open is filled in from the page's size.
struct Destination {
  /// Selects the destination's page.
  static Destination Read(TZaltoPDF& engine, int destination_id);
  bool operator==(const Destination&) const = default;

  int page = 0;  ///< 0 when it leads nowhere.
  DestinationType type = DestinationType::kXYZ;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double zoom = 100;
};

}  // namespace veldomark::app
