/*
 * Reads and writes indirect objects as PDF text, going through the document's object table. Text
 * that is set gets parsed in the document's structure, turned into a stream if stream data follow
 * its dictionary, and then put under the given number.
 */
#include "engine/document/object_source.h"

#include "engine/core/xref/stream_locator.h"
#include "engine/document/document.h"

namespace veldomark {

std::string GetObjectSource(TPDFDocument& document, int obj_num) {
  const TPDFObject* object = document.Objects().FindObj(obj_num);
  return object ? object->Output() : "";
}

void SetObjectSource(TPDFDocument& document, int obj_num, std::string_view source) {
  TPDFStructure& structure = document.Structure();
  auto [object, length] = structure.DecodeWithLength(source);
  if (As<TPDFNull>(object)) return;

  if (auto* dictionary = As<TPDFDictionary>(object)) {
    // The search starts where the parsed dictionary ended. The written Length is only passed
    // along, -1 standing for none, and the extent found decides which bytes become the data.
    const auto extent = LocateStreamData(ByteSource(source), static_cast<int64_t>(length),
                                         dictionary->IntValue("Length", -1), std::ssize(source));
    if (extent) {
      TPDFStream* stream = structure.NewStreamWithDict("", dictionary);
      // The old Length may not match the data found, so it must not stay.
      dictionary->PurgeKey("Length");
      stream->SetStream(std::string(source.substr(extent->start, extent->length)));
      object = stream;
    }
  }
  document.Objects().ReplaceObj(obj_num, object);
  // Listeners may hold results derived from the old object; OptionalContent, for one, drops its
  // cached lists on this event.
  document.Notify(DocumentEvent::kObjectReplaced);
}

int NewStream(TPDFDocument& document, std::string_view dictionary_source, std::string_view data) {
  TPDFStructure& structure = document.Structure();
  auto* dictionary = As<TPDFDictionary>(structure.Decode(dictionary_source));
  // Text that is not a dictionary gives a stream with an empty one.
  TPDFStream* stream = structure.NewStreamWithDict("", dictionary ? dictionary : structure.NewDictionary());
  stream->SetStream(std::string(data));
  return document.Objects().NewIndObj(stream);
}

}  // namespace veldomark
