// Draws the annotations and form fields of a page.
#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/structure.h"
#include "engine/render/interpreter/render_session.h"

namespace veldomark {

enum class AnnotationPass { kAll, kHighlights, kAllButHighlights };

/// The annotations, by object number, that were found to show nothing on a page that is only read (for its text or
/// images), as the file stores them: later readings pass over them unparsed while the file is still what holds them.
/// A page may have hundreds of thousands, and its text and images are read in several passes.
class SilentAnnotations {
 public:
  /// Whether `item` of a page's Annots is one of them, unchanged since.
  bool PassesOver(const TPDFObject* item) const;
  /// Notes the annotation of `item`, as read from the file into a copy, when it shows nothing to a reading.
  void Note(const TPDFObject* item, const TPDFDictionary& annotation);

 private:
  std::unordered_set<int> numbers_;
};

/// The annotations of a page, for the passes that draw them: each is read once, up to a bound on what is kept.
class PageAnnotations {
 public:
  /// `silent`, when given, is read and added to: only for a page that is read and not drawn.
  explicit PageAnnotations(const TPDFDictionary& page, SilentAnnotations* silent = nullptr);

  size_t Count() const { return array_ ? array_->Items().size() : 0; }
  /// The annotation as the document holds it once it has been read, else a copy; null when it cannot be read. The
  /// appearances that the viewer makes are remembered by the annotation, so those that may get one are read into
  /// the document.
  const TPDFDictionary* Read(size_t index, bool viewer_makes_appearances);

 private:
  const TPDFArray* array_;
  SilentAnnotations* silent_;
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
