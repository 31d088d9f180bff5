// The editor surface's insertion of new objects: the insert tool that is armed, and its block until it is written.
#include <optional>

#include "app/editor/editor_surface.h"
#include "app/editor/tools/insert_tool.h"
#include "app/editor/tools/insert_tools.h"

namespace veldomark::app {

bool EditorSurface::StartInsert(int code) {
  const std::optional<InsertCodeOfTool> found = FindInsertCode(code);
  if (!canvas_ || !found) return false;
  // An earlier insertion is cancelled only once the code has proved to have a tool, so an unknown
  // code leaves it as it was.
  CancelInsert();
  // The entry indexes `insert_tools_`, which must therefore stay in the order that FindInsertCode
  // counts in.
  InsertTool& tool = *insert_tools_[found->entry];
  UseTool(tool);
  if (tool.Start(code)) return true;
  // The tool was made active before it started, so a refused start has to hand the canvas back.
  UseTool(SelectingTool());
  return false;
}

InsertTool* EditorSurface::Insertion() const {
  for (const auto& tool : insert_tools_) {
    // Being active is not enough: between UseTool and a successful Start the tool is not armed,
    // and counts as no insertion.
    if (tool.get() == active_ && tool->Armed()) return tool.get();
  }
  return nullptr;
}

int EditorSurface::InsertCode() const {
  const InsertTool* insertion = Insertion();
  return insertion ? insertion->Code() : -1;
}

DiagramItem* EditorSurface::NewObjectBlock() const {
  const InsertTool* insertion = Insertion();
  return insertion ? insertion->Block() : nullptr;
}

bool EditorSurface::InsertWritten() const {
  const InsertTool* insertion = Insertion();
  return insertion && insertion->Written();
}

void EditorSurface::EndInsertion() {
  UseTool(SelectingTool());
  emit InsertChanged();
}

void EditorSurface::CancelInsert() {
  if (InsertTool* insertion = Insertion()) insertion->Cancel();
}

bool EditorSurface::ConfirmInsert(bool keep_armed) {
  InsertTool* insertion = Insertion();
  return insertion && insertion->Confirm(keep_armed);
}

}  // namespace veldomark::app
