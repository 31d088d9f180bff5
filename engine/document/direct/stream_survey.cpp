/*
 * Goes through the objects by number, peeks at each and acts on those that are streams, either to
 * look for a filter or to bring external data into the document. References are resolved through
 * the document's own object table.
 */
#include "engine/document/direct/stream_survey.h"

#include <algorithm>

#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

/// Follows a reference through the document, whatever store it was parsed into.
TPDFObject* ResolveIn(TPDFDocument& document, TPDFObject* value) {
  const auto* reference = As<TPDFIndRef>(value);
  return reference ? document.Objects().FindObj(reference->ObjNum()) : value;
}

/// The name comes from the document, so neither ".." nor a symbolic link may take it out of the folder.
std::optional<std::string> ReadFileBelow(const std::filesystem::path& root, std::u16string_view name) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(root, error);
  if (error) return std::nullopt;
  // Backslashes become separators, and relative_path drops a leading root, which would otherwise
  // replace the folder when joined. A file that does not exist gives an error here.
  const auto file =
      std::filesystem::canonical(folder / WideToPath(ReplaceAll(name, u"\\", u"/")).relative_path(), error);
  // Compares whole path components, so for the folder /data/in the file /data/in/a.bin passes,
  // while /data/index/a.bin differs at the second component.
  if (error || std::ranges::mismatch(folder, file).in1 != folder.end()) return std::nullopt;
  return ReadFile(file);
}

void Embed(TPDFStream& stream, std::string data) {
  TPDFDictionary& dictionary = *stream.Dictionary();
  // The old filters described other data and must go before the external file's filters take over
  // their keys.
  for (const std::string_view key : {"F", "Filter", "DecodeParms"}) dictionary.PurgeKey(key);
  dictionary.RenameKey("FFilter", "Filter");
  dictionary.RenameKey("FDecodeParms", "DecodeParms");
  stream.SetStream(std::move(data));
}

}  // namespace

bool SearchForFilter(TPDFDocument& document, std::string_view filter_name) {
  const auto is_wanted = [&](TPDFObject* filter) { return NameOf(ResolveIn(document, filter)) == filter_name; };
  ObjectSerializer serializer(document);
  return std::ranges::any_of(document.Objects().Numbers(), [&](int number) {
    const auto* stream = As<TPDFStream>(serializer.Peek(number));
    TPDFObject* filters = stream ? ResolveIn(document, stream->Dictionary()->FindRaw("Filter")) : nullptr;
    const auto* chain = As<TPDFArray>(filters);
    // The filter may be one name or an array of them, and either the array or its items may be
    // references.
    return chain ? std::ranges::any_of(chain->Items(), is_wanted) : is_wanted(filters);
  });
}

bool EmbedFileStreams(TPDFDocument& document, const std::filesystem::path& root) {
  bool found = false;
  ObjectSerializer serializer(document);
  for (const int number : document.Objects().Numbers()) {
    const auto* peeked = As<TPDFStream>(serializer.Peek(number));
    if (!peeked || !peeked->Dictionary()->Has("F")) continue;
    found = true;
    // The peeked object serves only for the test; the change is made to the one that the
    // document's table returns.
    auto* stream = As<TPDFStream>(document.Objects().FindObj(number));
    const auto* name = stream ? stream->Dictionary()->Find<TPDFString>("F") : nullptr;
    std::optional<std::string> data = name ? ReadFileBelow(root, name->AsTextString()) : std::nullopt;
    // A stream whose file is missing, unreadable or empty keeps its reference, yet still counts as
    // found.
    if (data && !data->empty()) Embed(*stream, std::move(*data));
  }
  return found;
}

}  // namespace veldomark
