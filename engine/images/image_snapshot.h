// An image XObject as it was at one moment, to be decoded later.
#pragma once

#include "engine/core/structure.h"

namespace veldomark {

/// Copies of the encoded data and dictionaries of an image XObject and of its masks, made at once and cheaply: the
/// image is decoded from them later, so that what the document becomes meanwhile does not get into its pixels. What
/// they refer to otherwise (colour spaces, parameters) is read from the document, which must outlive the snapshot.
class ImageSnapshot {
 public:
  explicit ImageSnapshot(const TPDFStream& image);
  ImageSnapshot(const ImageSnapshot&) = delete;
  ImageSnapshot& operator=(const ImageSnapshot&) = delete;

  const TPDFStream& Image() const { return *image_; }

 private:
  /// Resolves the copies' references in the document's store.
  class DocumentObjects final : public IndirectObjectTable {
   public:
    explicit DocumentObjects(const TPDFStructure& document) : document_(document) {}
    TPDFObject* Lookup(ObjectId id) override { return document_.Lookup(id); }
    ObjectId Insert(TPDFObject* /*object*/) override { return {}; }
    void Erase(ObjectId /*id*/) override {}

   private:
    const TPDFStructure& document_;
  };

  DocumentObjects objects_;
  TPDFStructure store_;
  TPDFStream* image_ = nullptr;
};

}  // namespace veldomark
