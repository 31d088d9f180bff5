#include "app/editing/content/bound_contents.h"

#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

BoundContents ReadBoundContents(TZaltoPDF& engine, const PageFrame& frame, const ExtractionSettings& extraction,
                                PageObjectList& list) {
  BoundContents contents{LoadPageContent(engine, list.Objects()), {}};
  GetObjectsList(list, engine, frame, extraction, contents.page, false, &contents.forms);
  return contents;
}

}  // namespace veldomark::app
