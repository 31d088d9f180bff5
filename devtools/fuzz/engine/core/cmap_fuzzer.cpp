// CMap text, the lookups on what it defines, and the binary form of mappings.

#include "devtools/fuzz/fuzz_target.h"
#include "engine/core/cmaps/cmap_parser.h"
#include "platform/system/stream.h"

VELDOMARK_FUZZ_TARGET(input) {
  using namespace veldomark;
  if (const auto cmap = ParseCMapString("begincmap " + std::string(input))) {
    for (std::string_view rest = input; !rest.empty();) {
      const CharCode code = cmap->ReadCode(rest);
      cmap->GetCID(code);
      cmap->GetText(code.value);
      rest.remove_prefix(code.length);
    }
  }
  MemoryStream stream{std::string(input)};
  THalvikPDFLibraryCMap mappings;
  mappings.LoadFromStream(stream);
  mappings.GetMappingToWideString(2, 1);
}
