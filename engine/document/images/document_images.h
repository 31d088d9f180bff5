// The images that have been added to a document or found in it, and their place in the resources of pages.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/metafile/metafile.h"
#include "engine/document/document_component.h"
#include "engine/images/image.h"

namespace veldomark {

class TPDFDocument;

/// An image lives until it is released, or as long as the document. What makes one gives null, and adds nothing, when
/// it fails.
class DocumentImages : public DocumentComponent {
 public:
  explicit DocumentImages(TPDFDocument& document) : document_(document) {}

  int ImageCount() const { return static_cast<int>(images_.size()); }
  /// Counts from 0; null out of range.
  TPDFImage* Image(int index) const { return index >= 0 && index < ImageCount() ? images_[index].get() : nullptr; }
  /// Frees the image; its XObject stays in the file. False when it is not one of these.
  bool ReleaseImage(const TPDFImage* image);

  /// See the operations of TPDFImage with these names. The document's version is raised where the image needs that.
  TPDFImage* NewImageFromStream(std::string_view file, int options);
  TPDFImage* NewImageDirectFromString(const EncodedImage& encoded);
  /// A form XObject with the drawing of an EMF or WMF file. The fonts that it needs join those of the document.
  TPDFImage* NewImageFromMetafile(std::string_view file, const MetafileOptions& options);

  /// The XObject alone, from an image file or a metafile; it is not counted among the images.
  TPDFIndRef* NewUnlistedXObject(std::string_view file, int options);
  /// A new image for an XObject that the document has; see TPDFImage::Populate.
  TPDFImage* AddImageFromStream(TPDFStream& xobject, bool full_convert);
  /// Adds the images that pages and their annotations use, each once, and counts them.
  int FindImagesMode1(bool full_convert);
  /// Adds every image XObject among the document's objects, used or not, and counts them.
  int FindImagesMode2(bool full_convert);

 private:
  std::unique_ptr<TPDFImage> NewImage() const;
  TPDFImage* Register(std::unique_ptr<TPDFImage> image);
  TPDFImage* RegisterNew(std::unique_ptr<TPDFImage> image);

  TPDFDocument& document_;
  std::vector<std::unique_ptr<TPDFImage>> images_;
  MetafileFonts metafile_fonts_;
};

/// Enters the image in the selected page's resources. Where its name stands for something else, it gets a new one.
void UseImage(TPDFDocument& document, TPDFImage& image);

/// Makes the selected page show `replacement` in place of `original`. False when the page does not use `original`.
bool ReplaceImage(TPDFDocument& document, const TPDFImage& original, TPDFImage& replacement);

TPDFIndRef* NewPostScriptXObject(TPDFDocument& document, std::string postscript);

}  // namespace veldomark
