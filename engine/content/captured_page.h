// A page that has been turned into a form XObject, so that it can be drawn on other pages.
#pragma once

#include <string>

namespace veldomark {

class TPDFIndRef;

struct TPDFCapturedPage {
  TPDFIndRef* xobject = nullptr;
  std::string xobject_name;  ///< Its resource name.
  // The size and the bottom-left corner of the page box that it was captured from.
  double original_width = 0;
  double original_height = 0;
  double x_offset = 0;
  double y_offset = 0;
};

}  // namespace veldomark
