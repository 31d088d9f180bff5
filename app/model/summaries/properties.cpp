/*
 * Copies a document's descriptive entries, identifier, size and page count into one value, without
 * selecting a page.
 */
#include "app/model/summaries/properties.h"

#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

PropertiesSummary PropertiesSummary::Read(TZaltoPDF& engine) {
  const auto entry = [&](int key) { return FromWide(engine.GetInformation(key)); };
  // Dates stay as the engine gives them. The identifier joins its two parts with a slash, and the
  // separator stays even when a part is empty.
  return {
      .title = entry(information::kTitle),
      .author = entry(information::kAuthor),
      .subject = entry(information::kSubject),
      .keywords = entry(information::kKeywords),
      .version = entry(information::kVersion),
      .creator = entry(information::kCreator),
      .producer = entry(information::kProducer),
      .creation_date = entry(information::kCreationDate),
      .modification_date = entry(information::kModDate),
      .identifier = FromWide(engine.GetDocumentIdentifier(0, 0) + u" / " + engine.GetDocumentIdentifier(1, 0)),
      .base_url = FromWide(engine.GetBaseURL()),
      .file_size = engine.GetDocumentFileSize(),
      .page_count = engine.PageCount(),
  };
}

}  // namespace veldomark::app
