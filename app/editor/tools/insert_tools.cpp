/*
 * Gathers the insert tools in one fixed table and answers lookups by scanning it. Each entry pairs
 * a tool's static description with a maker, so codes can be searched without constructing a tool.
 */
#include "app/editor/tools/insert_tools.h"

#include <algorithm>
#include <array>

#include "app/editor/tools/annotation_insert_tool.h"
#include "app/editor/tools/barcode_insert_tool.h"
#include "app/editor/tools/field_insert_tool.h"
#include "app/editor/tools/image_insert_tool.h"
#include "app/editor/tools/shape_insert_tool.h"
#include "app/editor/tools/signature_insert_tool.h"
#include "app/editor/tools/text_insert_tool.h"

namespace veldomark::app {
namespace {

template <typename Tool>
constexpr InsertToolEntry Entry() {
  // The captureless lambda converts to the plain function pointer that the entry holds; the caller
  // owns the tool made.
  return {&Tool::Description, [](EditorSurface& surface, EditorTool& selecting) -> std::unique_ptr<InsertTool> {
            return std::make_unique<Tool>(surface, selecting);
          }};
}

// The order here sets both the order of InsertCodes and the `entry` positions that FindInsertCode
// returns.
const std::array kEntries{
    Entry<TextInsertTool>(),  Entry<FieldInsertTool>(), Entry<SignatureInsertTool>(), Entry<AnnotationInsertTool>(),
    Entry<ImageInsertTool>(), Entry<ShapeInsertTool>(), Entry<BarcodeInsertTool>(),
};

}  // namespace

std::span<const InsertToolEntry> InsertToolEntries() { return kEntries; }

std::optional<InsertCodeOfTool> FindInsertCode(int code) {
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const InsertToolDescription& tool = kEntries[i].description();
    const auto found = std::ranges::find(tool.codes, code, &InsertCode::code);
    // The first match wins: the image code, in the fifth entry, gives `entry` 4.
    if (found != tool.codes.end()) return InsertCodeOfTool{*found, &tool, i};
  }
  return std::nullopt;
}

std::vector<InsertCode> InsertCodes() {
  std::vector<InsertCode> codes;
  for (const InsertToolEntry& entry : kEntries) {
    for (const InsertCode& code : entry.description().codes) {
      // Tests the first character, so a code without a command needs "" here, not null.
      if (*code.command) codes.push_back(code);
    }
  }
  return codes;
}

std::optional<InsertKind> InsertKindOf(int code) {
  if (const std::optional<InsertCodeOfTool> found = FindInsertCode(code)) return found->tool->kind;
  return std::nullopt;
}

}  // namespace veldomark::app
