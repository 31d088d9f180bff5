#include "engine/document/images/document_images.h"

#include "engine/core/inheritance.h"
#include "engine/core/visited_set.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_tree.h"
#include "engine/images/image_file.h"
#include "platform/system/random.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

std::string NewImageName() { return "ZaltoPDFIm" + NewUniqueName(); }

bool IsImage(const TPDFStream* stream) {
  if (!stream) return false;
  const std::string_view type = stream->Dictionary()->DictType();
  return (type.empty() || type == "XObject") && stream->Dictionary()->NameValue("Subtype") == "Image";
}

/// Lists images in the order in which they are first met, through forms and patterns at any depth.
class UsedImages {
 public:
  void SearchPage(const TPDFDictionary& page) {
    SearchResources(FindInheritedValue<TPDFDictionary>(&page, "Resources"));
    const auto* annotations = page.Find<TPDFArray>("Annots");
    for (int i = 0; annotations && i < annotations->Count(); ++i) {
      if (const auto* annotation = annotations->At<TPDFDictionary>(i))
        Visit(annotation->FindPath<TPDFStream>({"AP", "N"}));
    }
  }

  const std::vector<TPDFStream*>& Found() const { return found_; }

 private:
  void SearchResources(const TPDFDictionary* resources) {
    const auto level = visited_.EnterOnce(resources);
    if (!level) return;
    for (const std::string_view category : {"XObject", "Pattern"}) {
      if (const auto* named = resources->Find<TPDFDictionary>(category)) {
        for (const TPDFEntry& entry : named->Entries()) Visit(Resolve<TPDFStream>(entry.value));
      }
    }
  }

  void Visit(TPDFStream* stream) {
    if (!visited_.Add(stream)) return;
    if (stream->Dictionary()->NameValue("Subtype") != "Image") {
      SearchResources(stream->Dictionary()->Find<TPDFDictionary>("Resources"));
    } else if (stream->IsIndirect()) {
      found_.push_back(stream);
    }
  }

  VisitedSet visited_;
  std::vector<TPDFStream*> found_;
};

}  // namespace

bool DocumentImages::ReleaseImage(const TPDFImage* image) {
  return std::erase_if(images_, [&](const auto& owned) { return owned.get() == image; }) > 0;
}

TPDFImage* DocumentImages::NewImageFromStream(std::string_view file, int options) {
  std::unique_ptr<TPDFImage> image = NewImage();
  image->SetCompress(document_.Settings().compress_images);
  return image->NewImageFromStream(file, options) ? RegisterNew(std::move(image)) : nullptr;
}

TPDFImage* DocumentImages::NewImageDirectFromString(const EncodedImage& encoded) {
  std::unique_ptr<TPDFImage> image = NewImage();
  return image->NewImageDirectFromString(encoded) ? RegisterNew(std::move(image)) : nullptr;
}

TPDFImage* DocumentImages::NewImageFromMetafile(std::string_view file, const MetafileOptions& options) {
  metafile_fonts_.new_font = [this](const auto& make) { return Fonts(document_).NewFont(make); };
  const auto converted = ConvertMetafile(document_.Structure(), file, options, metafile_fonts_);
  if (!converted) return nullptr;
  std::unique_ptr<TPDFImage> image = NewImage();
  image->NewImageFromMetafile(file, *converted->form, converted->width, converted->height);
  return Register(std::move(image));
}

TPDFIndRef* DocumentImages::NewUnlistedXObject(std::string_view file, int options) {
  const TPDFImageType type = DetectImageType(file);
  const bool is_metafile = type == TPDFImageType::kEMF || type == TPDFImageType::kWMF;
  const ScopedValue compress(document_.Settings().compress_images, true);
  const TPDFImage* image = is_metafile ? NewImageFromMetafile(file, {}) : NewImageFromStream(file, options);
  TPDFIndRef* xobject = image ? image->IndRef() : nullptr;
  ReleaseImage(image);
  return xobject;
}

TPDFImage* DocumentImages::AddImageFromStream(TPDFStream& xobject, bool full_convert) {
  std::unique_ptr<TPDFImage> image = NewImage();
  image->Populate(xobject, full_convert);
  return Register(std::move(image));
}

int DocumentImages::FindImagesMode1(bool full_convert) {
  TPDFPageTree& pages = PageTree(document_);
  UsedImages used;
  for (int number = 1; number <= pages.PageCount(); ++number) {
    if (const TPDFDictionary* page = pages.GetPage(number)) used.SearchPage(*page);
  }
  for (TPDFStream* xobject : used.Found()) AddImageFromStream(*xobject, full_convert);
  return static_cast<int>(used.Found().size());
}

int DocumentImages::FindImagesMode2(bool full_convert) {
  const int count_before = ImageCount();
  for (const int number : document_.Objects().Numbers()) {
    if (auto* stream = As<TPDFStream>(document_.Objects().FindObj(number)); IsImage(stream))
      AddImageFromStream(*stream, full_convert);
  }
  return ImageCount() - count_before;
}

std::unique_ptr<TPDFImage> DocumentImages::NewImage() const {
  return std::make_unique<TPDFImage>(document_.Structure(), NewImageName());
}

TPDFImage* DocumentImages::Register(std::unique_ptr<TPDFImage> image) {
  return images_.emplace_back(std::move(image)).get();
}

TPDFImage* DocumentImages::RegisterNew(std::unique_ptr<TPDFImage> image) {
  if (image->NeedsVersion15()) document_.SetMinimumVersion("1.5");
  return Register(std::move(image));
}

void UseImage(TPDFDocument& document, TPDFImage& image) {
  const PageResources resources = PageTree(document).Resources();
  const TPDFDictionary* entered = resources.GetResources();
  const TPDFObject* holder = entered ? entered->FindPath({"XObject", image.Name()}) : nullptr;
  if (holder && holder != image.XObject()) image.SetName(NewImageName());
  resources.UseXObject(image.Name(), image.IndRef());
}

bool ReplaceImage(TPDFDocument& document, const TPDFImage& original, TPDFImage& replacement) {
  std::string name = PageTree(document).Resources().ReplaceXObject(*original.IndRef(), replacement.IndRef());
  if (name.empty()) return false;
  replacement.SetName(std::move(name));
  UseImage(document, replacement);
  return true;
}

TPDFIndRef* NewPostScriptXObject(TPDFDocument& document, std::string postscript) {
  TPDFStream* stream = document.Structure().NewStream(std::move(postscript), /*compress=*/true);
  stream->Dictionary()->AddName("Subtype", "PS");
  return document.Structure().NewObjRef(stream);
}

}  // namespace veldomark
