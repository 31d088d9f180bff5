// Turns the pages of a document into pictures. The selected page stays as it is.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/document/document_component.h"
#include "engine/render/back_end.h"
#include "engine/render/picture_formats.h"
#include "engine/render/render_settings.h"

namespace veldomark {

class ContentReadings;
class TPDFDocument;
class TPDFRenderer;

struct RenderJob {
  RenderBackEnd back_end;
  RenderOptions options;
};

struct RenderResult {
  bool delivered = false;
  std::string error;              ///< A page that was delivered in part has one too.
  bool back_end_missing = false;  ///< The chosen back end's library cannot be found or loaded.
};

/// What `renderer` made of the page it was last given.
RenderResult LastResult(const TPDFRenderer& renderer, bool delivered);

class PageRendering : public DocumentComponent {
 public:
  explicit PageRendering(TPDFDocument& document);
  ~PageRendering() override;

  /// The part of each page that the facade renders, when it is set.
  RenderArea& Area() { return area_; }

  /// Keeps a renderer, with its decoded images, from one RenderPageToDC to the next. Changes make it forget them.
  void CreateRenderer();
  void DestroyRenderer();

  /// A null page delivers nothing.
  RenderResult RenderPageToDC(const TPDFDictionary* page, const RenderJob& job, DeviceContext& device,
                              const DevicePlacement& placement);
  RenderResult RenderPageToStream(const TPDFDictionary* page, const RenderJob& job, const PictureOptions& picture,
                                  Stream& target);
  /// One file for each page, named by PageFileName. It is delivered when all are; the error is the last page's.
  RenderResult RenderPageToFile(int start_page, int end_page, const RenderJob& job, const PictureOptions& picture,
                                const std::filesystem::path& file_name);

  /// The drawings of pages take the tokens of long contents from `readings`, which other engines that loaded the
  /// same bytes share, under `owner`, the number of those bytes; while the document stays as it was loaded.
  void ShareContentReadings(std::shared_ptr<ContentReadings> readings, uint64_t owner);

  void OnEvent(DocumentEvent event) override;

 private:
  TPDFDocument& document_;
  RenderArea area_;
  std::unique_ptr<TPDFRenderer> kept_renderer_;
  uint64_t kept_change_count_ = 0;
  std::shared_ptr<ContentReadings> readings_;
  uint64_t readings_owner_ = 0;
  uint64_t shared_change_count_ = 0;  ///< The document's when the readings were given.

  /// Has the renderer share the readings, or not where the document has changed since they were given.
  void Share(TPDFRenderer& renderer) const;
};

PageRendering& Rendering(TPDFDocument& document);

/// The options, with the document's interactive form for drawing the fields that leave their appearance to viewers.
RenderOptions WithDocumentForm(TPDFDocument& document, RenderOptions options);

/// Every "%p" becomes the page's number; without any, the number goes before the file's extension.
std::filesystem::path PageFileName(const std::filesystem::path& file_name, int page);

}  // namespace veldomark
