// The insert tools, one for each kind of object: which tool inserts which code.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "app/editing/insert_codes.h"

namespace veldomark::app {

class EditorSurface;
class EditorTool;
class InsertTool;

struct InsertToolEntry {
  InsertKind kind;
  /// The one code of the kind that this tool inserts in place of the kind's own; empty for the whole kind.
  std::optional<int> code;
  std::unique_ptr<InsertTool> (*make)(EditorSurface& surface, EditorTool& selecting);
};

/// Every insert tool, in no particular order.
std::span<const InsertToolEntry> InsertToolEntries();

/// The place in InsertToolEntries of the tool that inserts `code`: the one made for the code itself, else the one of
/// its kind. Empty for a code that no tool inserts.
std::optional<std::size_t> InsertToolFor(int code);

}  // namespace veldomark::app
