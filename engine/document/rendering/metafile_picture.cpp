/*
 * Turns a metafile into picture bytes by placing it as an image on the single page of a temporary
 * document and rendering that page to memory. The page gets the image's size before the image is
 * drawn on it, so that the picture covers the page exactly.
 */
#include "engine/document/rendering/metafile_picture.h"

#include "engine/content/xobject_drawing.h"
#include "engine/document/document.h"
#include "engine/document/images/document_images.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"
#include "engine/document/rendering/page_rendering.h"
#include "platform/system/stream.h"

namespace veldomark {

std::string RasterizeMetafile(std::string_view file, MetafileMode mode, const TGDIPlusSettings& settings) {
  // The metafile becomes the page of a document of its own, with a point for each pixel.
  TPDFDocument document;
  document.CreateBlank();
  TPDFImage* image = document.Component<DocumentImages>().NewImageFromMetafile(file, {.mode = mode});
  if (!image) return {};
  const double width = image->Width(), height = image->Height();
  TPDFPageTree& pages = PageTree(document);
  SetPageSize(pages.ThisPage(), width, height);
  UseImage(document, *image);
  DrawImage(pages.Painter(), *image, {0, height, width, height});

  MemoryStream picture;
  const RenderJob job{.options = {.settings = settings}};
  // Bytes already written for a page that was not delivered are dropped, and the caller gets an
  // empty string.
  return Rendering(document).RenderPageToStream(pages.ThisPage(), job, {}, picture).delivered ? picture.TakeBytes()
                                                                                              : "";
}

}  // namespace veldomark
