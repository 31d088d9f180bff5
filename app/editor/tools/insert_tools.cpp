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
std::unique_ptr<InsertTool> Make(EditorSurface& surface, EditorTool& selecting) {
  return std::make_unique<Tool>(surface, selecting);
}

const std::array kEntries{
    InsertToolEntry{InsertKind::kText, std::nullopt, Make<TextInsertTool>},
    InsertToolEntry{InsertKind::kField, std::nullopt, Make<FieldInsertTool>},
    InsertToolEntry{InsertKind::kField, insert_code::kFieldSignature, Make<SignatureInsertTool>},
    InsertToolEntry{InsertKind::kAnnotation, std::nullopt, Make<AnnotationInsertTool>},
    InsertToolEntry{InsertKind::kImage, std::nullopt, Make<ImageInsertTool>},
    InsertToolEntry{InsertKind::kShape, std::nullopt, Make<ShapeInsertTool>},
    InsertToolEntry{InsertKind::kBarcode, std::nullopt, Make<BarcodeInsertTool>},
};

}  // namespace

std::span<const InsertToolEntry> InsertToolEntries() { return kEntries; }

std::optional<std::size_t> InsertToolFor(int code) {
  const std::optional<InsertKind> kind = InsertKindOf(code);
  if (!kind) return std::nullopt;
  const auto own = std::ranges::find(kEntries, std::optional<int>(code), &InsertToolEntry::code);
  if (own != kEntries.end()) return static_cast<std::size_t>(own - kEntries.begin());
  const auto of_kind =
      std::ranges::find_if(kEntries, [&](const InsertToolEntry& entry) { return entry.kind == *kind && !entry.code; });
  if (of_kind == kEntries.end()) return std::nullopt;
  return static_cast<std::size_t>(of_kind - kEntries.begin());
}

}  // namespace veldomark::app
