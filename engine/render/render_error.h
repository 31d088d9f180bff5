// A failure that ends one content stream, or one page, and becomes the renderer's error text.
#pragma once

#include <stdexcept>

namespace veldomark {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace veldomark
