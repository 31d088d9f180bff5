// The insert tools, one for each kind of object, and what each says of itself: the codes that it inserts, with their
// commands, captions, icons, cursors and click sizes, the right that they need and the change that they record. The
// gallery, the create commands, the palette and the canvas read these descriptions.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/editing/insert_codes.h"
#include "app/model/icon.h"
#include "app/model/translation.h"

namespace veldomark::app {

class EditorSurface;
class EditorTool;
class InsertTool;

/// What a new object is, as the palette and its pickers see it: which of the appearance's settings it takes.
enum class InsertKind { kText, kField, kAnnotation, kImage, kShape, kBarcode };

/// What the document must allow for the object to be inserted.
enum class InsertRight { kChange, kEditFields, kSignFields, kComment };

/// One code that a tool inserts.
struct InsertCode {
  int code;
  /// The main window's create command; empty for a code that has none.
  const char* command;
  Msg caption;
  /// The picture of its command.
  Icon icon;
  /// The cursor resource shown while the code is armed; 0 keeps the current cursor.
  int cursor;
  /// The size, in points, that a block placed by a click gets; 0 by 0 for the codes drawn by their points.
  double click_width;
  double click_height;
};

/// How a tool describes itself, before any editor makes one.
struct InsertToolDescription {
  std::span<const InsertCode> codes;
  InsertKind kind;
  InsertRight right;
  /// The reason of the change that an insertion records.
  Msg reason;
  /// The degrees that its blocks turn by at a time.
  double rotation_step = 1;
};

struct InsertToolEntry {
  const InsertToolDescription& (*description)();
  std::unique_ptr<InsertTool> (*make)(EditorSurface& surface, EditorTool& selecting);
};

/// Every insert tool, in the order of their codes' commands.
std::span<const InsertToolEntry> InsertToolEntries();

/// A code with the tool that inserts it, at `entry` of InsertToolEntries.
struct InsertCodeOfTool {
  InsertCode code;
  const InsertToolDescription* tool;
  std::size_t entry;
};
/// Empty for a code that no tool inserts.
std::optional<InsertCodeOfTool> FindInsertCode(int code);
/// Every code that has a create command.
std::vector<InsertCode> InsertCodes();
/// The kind of what `code` inserts; empty for a code that no tool inserts.
std::optional<InsertKind> InsertKindOf(int code);

}  // namespace veldomark::app
