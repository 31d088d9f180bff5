// The value of a form field or the contents of a comment, as the object pop-up shows them and the user changes them.
#pragma once

#include <QColor>
#include <QStringList>
#include <optional>

#include "app/model/workspace.h"

namespace veldomark::app {

/// A field by its index in the form, or a comment by its index on its page.
struct ObjectRef {
  enum class Kind { kField, kComment };
  Kind kind = Kind::kField;
  int index = 0;
  int page = 0;
  QString kind_text;  ///< What the user calls the object, for the pop-up's title.
};

enum class ValueEditor { kMemo, kLine, kList, kDropDown, kEditableDropDown };

struct ObjectValue {
  ValueEditor editor = ValueEditor::kMemo;
  QString title;
  QString label;
  QString text;         ///< In a memo, a line or an editable drop-down.
  QStringList options;  ///< Of a list or a drop-down.
  QStringList chosen;   ///< In a list or a drop-down.
  QStringList defaults;
  bool multiple = false;  ///< A list in which several options can be chosen.
  bool masked = false;    ///< A password field: what is typed is not shown.
  int max_length = 0;     ///< 0 for none.
  QColor color;           ///< Invalid for the style's own.
  bool link = false;      ///< The memo holds a link's address, which the base address precedes.
  QString base_url;
};

/// Filling in fields needs the right to fill them in or to comment; changing comments, the right to comment.
bool CanApplyObjectEdit(const TDocItem& document, ObjectRef::Kind kind);
bool CanResetFieldValue(const TDocItem& document, ObjectRef::Kind kind);
bool CanCopyContent(const TDocItem& document);
bool CanAnnotate(const TDocItem& document);

/// What the pop-up shows; none, after telling the user why, for a read-only field or a comment that has nothing to
/// show.
std::optional<ObjectValue> ReadObjectValue(Workspace& workspace, const TDocItem& document, const ObjectRef& object);
/// Writes what the pop-up holds into the document, under the rights rule. False when nothing was written.
bool ApplyObjectValue(Workspace& workspace, TDocItem& document, const ObjectRef& object, const ObjectValue& value);

}  // namespace veldomark::app
