// Turns what the interpreter shows into runs for a text funnel.
#pragma once

#include "engine/render/extract/text_funnel.h"
#include "engine/render/interpreter/content_observer.h"

namespace veldomark {

/// Text in hidden layers and invisible text count like any other.
class FunnelFeeder final : public ContentObserver {
 public:
  explicit FunnelFeeder(TPDFTextFunnel& funnel) : funnel_(funnel) {}

  std::optional<Point> ShowText(std::span<const TextElement> elements, const TPDFGraphicsState& state,
                                bool visible) override;

 private:
  TPDFTextFunnel& funnel_;
  // The run being collected; members so that their memory is reused.
  std::u16string word_;
  std::vector<double> offsets_;
};

}  // namespace veldomark
