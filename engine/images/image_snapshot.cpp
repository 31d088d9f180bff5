#include "engine/images/image_snapshot.h"

namespace veldomark {

ImageSnapshot::ImageSnapshot(const TPDFStream& image) : objects_(image.Owner()) {
  store_.SetObjectTable(&objects_);
  // The masks are copied in place of the references to them; other references keep their numbers.
  const TPDFDictionary& dictionary = *image.Dictionary();
  const auto copy = [&](const TPDFIndRef& reference) -> TPDFObject* {
    for (const std::string_view key : {"SMask", "Mask"}) {
      const TPDFIndRef* mask = dictionary.FindRef(key);
      const auto* stream = mask ? As<TPDFStream>(mask->Obj()) : nullptr;
      if (stream && mask->Target() == reference.Target()) return store_.Copy(stream);
    }
    return store_.NewIndirectRef(reference.Target());
  };
  image_ = As<TPDFStream>(store_.Copy(&image, copy));
}

}  // namespace veldomark
