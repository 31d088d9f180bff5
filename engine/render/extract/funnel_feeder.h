// Turns what the interpreter shows into runs for a text funnel.
#pragma once

#include "engine/render/extract/text_funnel.h"
#include "engine/render/interpreter/content_observer.h"

namespace veldomark {

/// Text in hidden layers and invisible text count like any other. Given a box in the page's space, only the glyphs
/// whose origin lies in it are kept: those that a reader of the page can see.
class FunnelFeeder final : public ContentObserver {
 public:
  explicit FunnelFeeder(TextRunSink& funnel, std::optional<Rect> shown_box = std::nullopt)
      : funnel_(funnel), shown_box_(shown_box) {}

  std::optional<Point> ShowText(std::span<const TextElement> elements, const TPDFGraphicsState& state, bool visible,
                                int show) override;

 private:
  TextRunSink& funnel_;
  std::optional<Rect> shown_box_;
  // The run being collected; members so that their memory is reused.
  std::u16string word_;
  std::vector<double> offsets_;
};

}  // namespace veldomark
