#include "app/model/formats/property_template.h"

#include "app/model/formats/stream_fields.h"
#include "app/model/product.h"
#include "app/model/util/text.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// Builds up to this one wrote their texts in the ANSI code page.
constexpr int kLastAnsiBuild = 60;
/// Builds up to this one had no base address.
constexpr int kLastBuildWithoutBaseUrl = 80;
/// The least that a custom entry takes: two empty texts.
constexpr size_t kLeastEntrySize = 8;

}  // namespace

std::string WritePropertyTemplate(const TPropertySheet& sheet) {
  std::string bytes;
  StreamWriteAnsiString(bytes, kFileVersion);
  StreamWriteInteger(bytes, AppBuild());
  for (const QString* text : {&sheet.base_url, &sheet.title, &sheet.author, &sheet.subject, &sheet.keywords})
    StreamWriteString(bytes, *text);
  StreamWriteInteger(bytes, static_cast<int32_t>(sheet.custom.size()));
  for (const CustomProperty& property : sheet.custom) {
    StreamWriteString(bytes, property.name);
    StreamWriteString(bytes, property.value);
  }
  return bytes;
}

bool ReadPropertyTemplate(std::string_view bytes, TPropertySheet& sheet) {
  FieldReader stream(bytes);
  StreamReadAnsiString(stream);
  const int build = StreamReadInteger(stream);
  const auto text = [&] {
    return build <= kLastAnsiBuild ? FromWide(AnsiToWide(StreamReadAnsiString(stream))) : StreamReadString(stream);
  };
  TPropertySheet read = sheet;
  if (build > kLastBuildWithoutBaseUrl) read.base_url = StreamReadString(stream);
  for (QString* field : {&read.title, &read.author, &read.subject, &read.keywords}) *field = text();
  const int count = StreamReadInteger(stream);
  // A count that the rest of the file cannot hold is a foreign or damaged file, not a long loop.
  if (stream.Failed() || count < 0 || static_cast<size_t>(count) > stream.Remaining() / kLeastEntrySize) return false;
  for (int entry = 0; entry < count; ++entry) {
    CustomProperty property{.name = text()};
    property.value = text();
    switch (CheckCustomPropertyName(read, property.name)) {
      case NameVerdict::kAccepted:
        read.custom.push_back(std::move(property));
        break;
      case NameVerdict::kExists:
        read.custom[read.FindCustom(property.name)].value = property.value;
        break;
      case NameVerdict::kRefused:
        break;  // A standard entry has its own row; an empty name has none.
    }
  }
  if (stream.Failed()) return false;
  sheet = std::move(read);
  return true;
}

}  // namespace veldomark::app
