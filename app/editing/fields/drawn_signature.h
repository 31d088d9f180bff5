// A signature field that the user has drawn on a page in the editor, for the feature that signs documents to sign.
#pragma once

#include "app/editing/content/block_geometry.h"

namespace veldomark::app {

class TDocItem;

/// Asked through the workspace's option requests: true when the signing went ahead (signed, or told why not), false
/// when the user cancelled, so that another place may be drawn. The editor offers signature fields only while a
/// dialog for it is registered.
struct DrawnSignatureField {
  TDocItem* document = nullptr;
  /// From 1.
  int page = 1;
  /// Points, y up, in the frame that the engine places form fields in.
  PageBounds bounds;
};

}  // namespace veldomark::app
