/*
 * Loads HarfBuzz at run time and fills a table of function pointers, all or nothing: one missing
 * symbol makes Get answer null.
 */
#include "platform/fonts/harfbuzz.h"

#include <optional>

#include "platform/system/shared_library.h"

namespace veldomark {
namespace {

std::optional<HarfBuzz> Bind() {
  // The subsetter brings the main library with it.
  static const auto library = SharedLibrary::Load("libharfbuzz-subset.so.0");
  if (!library) return std::nullopt;
  HarfBuzz functions;
  bool complete = true;
#define VELDOMARK_BIND(name) complete &= library->Bind("hb_" #name, functions.name);
  VELDOMARK_HARFBUZZ_FUNCTIONS(VELDOMARK_BIND)
#undef VELDOMARK_BIND
  return complete ? std::optional(functions) : std::nullopt;
}

}  // namespace

const HarfBuzz* HarfBuzz::Get() {
  // A failure is remembered too, so the library is not tried again.
  static const std::optional<HarfBuzz> functions = Bind();
  return functions ? &*functions : nullptr;
}

HarfBuzz::Owner<hb_face_t> HarfBuzz::OpenFace(std::string_view program) const {
  const Owner<hb_blob_t> blob(
      blob_create(program.data(), static_cast<unsigned>(program.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr),
      blob_destroy);
  // The face takes its own reference to the blob, so ours may end here.
  return {face_create(blob.get(), 0), face_destroy};
}

}  // namespace veldomark
