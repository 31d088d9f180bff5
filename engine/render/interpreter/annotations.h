// Draws the annotations and form fields of a page.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/structure.h"
#include "engine/render/interpreter/render_session.h"

namespace veldomark {

enum class AnnotationPass { kAll, kHighlights, kAllButHighlights };

/// The annotations of a page, for the passes that draw them: each is read once, up to a bound on what is kept.
class PageAnnotations {
 public:
  explicit PageAnnotations(const TPDFDictionary& page);

  size_t Count() const { return array_ ? array_->Items().size() : 0; }
  /// The annotation as the document holds it once it has been read, else a copy; null when it cannot be read. The
  /// appearances that the viewer makes are remembered by the annotation, so those that may get one are read into
  /// the document.
  const TPDFDictionary* Read(size_t index, bool viewer_makes_appearances);

 private:
  const TPDFArray* array_;
  // The copies go with the page: a long document has thousands of links, which would otherwise stay parsed for the
  // document's life.
  TPDFStructure kept_store_;                 // Of the first annotations, kept for the next pass.
  std::vector<const TPDFDictionary*> kept_;  // Of the first annotations, as the first pass read them.
  std::optional<TPDFStructure> scratch_;     // Of each of the rest in turn.
};

/// `matrix` leads from the page to the device, on which the page is turned clockwise by `angle` degrees. Appearances
/// without resources use `resources`.
void DrawAnnotations(RenderSession& session, PageAnnotations& annotations, const TPDFDictionary* resources,
                     const Matrix& matrix, int angle, AnnotationPass pass);

}  // namespace veldomark
