// A failure that ends one content stream, or one page, and becomes the renderer's error text.
#pragma once

#include <stdexcept>

namespace veldomark {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The library of the chosen back end cannot be found or loaded, so that no page can be drawn with it.
class RendererUnavailable : public RenderError {
 public:
  using RenderError::RenderError;
};

}  // namespace veldomark
