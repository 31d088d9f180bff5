/*
 * Works on the bytes of a page's content streams and XObjects as they are stored, joining them,
 * hashing them or wrapping them as an image file, with no decoding. A missing resource or an
 * object that is not a stream counts as empty rather than as an error.
 */
#include "engine/document/direct/page_digest.h"

#include "engine/core/inheritance.h"
#include "engine/document/pages/content_sharing.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/images/codecs/tiff_writer.h"
#include "platform/crypto/digest.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// Resources may be inherited from a parent node, so the page's own dictionary is not enough. The
// span views the dictionary's entries and must not outlive it.
std::span<const TPDFEntry> XObjectsOf(const TPDFDictionary& page) {
  const auto* resources = FindInheritedValue<TPDFDictionary>(&page, "Resources");
  const auto* xobjects = resources ? resources->Find<TPDFDictionary>("XObject") : nullptr;
  return xobjects ? xobjects->Entries() : std::span<const TPDFEntry>();
}

std::string_view StoredBytes(TPDFObject* object) {
  const auto* stream = Resolve<TPDFStream>(object);
  return stream ? stream->Stream() : "";
}

}  // namespace

std::string GetEncodedPageContents(const TPDFDictionary& page) {
  std::string bytes;
  for (TPDFObject* item : ContentItems(&page)) bytes += StoredBytes(item);
  return bytes;
}

std::string GetPageDXPageHash1(const TPDFDictionary& page) {
  // A page without a MediaBox is hashed with a width and height of zero.
  const Rect box = FindPageBox(&page, "MediaBox").value_or(Rect());
  Hasher md5(DigestAlgorithm::kMD5);
  // The order of the updates is part of the result, so moving one changes the hash of every page.
  md5.Update(std::to_string(page.Id().number));
  if (const TPDFIndRef* parent = page.FindRef("Parent")) md5.Update(std::to_string(parent->ObjNum()));
  for (const int number : {PageRotation(&page), ClampToInt(box.Width()), ClampToInt(box.Height())}) {
    md5.Update(std::to_string(number));
  }
  md5.Update(GetEncodedPageContents(page));
  for (const TPDFEntry& xobject : XObjectsOf(page)) md5.Update(StoredBytes(xobject.value));
  return BytesToHex(md5.Final());
}

ScannedImage FastGetPageImageData(const TPDFDictionary& page) {
  constexpr double kSheetWidthInInches = 8.5;
  constexpr double kSheetHeightInInches = 11;
  const std::span<const TPDFEntry> xobjects = XObjectsOf(page);
  const auto* image = xobjects.empty() ? nullptr : Resolve<TPDFStream>(xobjects.front().value);
  if (!image) return {};
  const TPDFDictionary& dictionary = *image->Dictionary();
  // Compares the array as text, so the spacing matters.
  if (dictionary.StringValue("Filter") == "[ /FlateDecode ]") return {"Flate"};
  if (dictionary.NameValue("Filter") != "CCITTFaxDecode") return {};

  const int width = dictionary.IntValue("Width");
  const int height = dictionary.IntValue("Height");
  // Derived from the assumed sheet: 1700 by 2200 pixels give 1700 / 8.5 = 200 and 2200 / 11 = 200
  // dots per inch.
  const Resolution resolution{std::rint(width / kSheetWidthInInches), std::rint(height / kSheetHeightInInches)};
  MemoryStream file;
  // The encoded data go into the TIFF file unchanged, since that format can hold them.
  if (!TPDFTIFFMaker{width, height, resolution, image->Stream()}.WriteTIFFToStream(file)) return {};
  return {file.TakeBytes(), width, height};
}

}  // namespace veldomark
