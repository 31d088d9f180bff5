// The form fields of a document.
#pragma once

#include <QString>
#include <vector>

#include "app/model/util/geometry.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// Sorting by type follows these numbers.
enum class FieldKind {
  kUnknown = 0,
  kText = 10,
  kPushButton = 20,
  kCheckBox = 30,
  kRadioButton = 40,
  kChoice = 50,
  kListBox,
  kComboBox,
  kMultiSelectList,
  kEditableCombo,
  kOtherChoice = 59,
  kSignature = 60,
  kParent = 70,
};

/// A field, or one button of a radio group.
struct TFieldNodeData {
  int index = 0;
  int page = 0;  ///< 0 when it is on none.
  int tab_order = 0;
  QString title;
  QString value;
  QString default_value;
  QString caption;
  QString description;
  bool is_password = false;
  FieldKind kind = FieldKind::kUnknown;
  int rotation = 0;
  Quad corners;
};

/// The numbers are those of the settings file.
enum class FieldOrder { kIndex, kTitle, kPage, kType };

struct FormFieldsSummary {
  static constexpr bool kSurvivesContentEdits = true;
  static FormFieldsSummary Read(TZaltoPDF& engine);
  std::vector<TFieldNodeData> Sorted(FieldOrder order) const;
  bool HasFieldOn(int page) const;

  std::vector<TFieldNodeData> fields;
  int field_count = 0;  ///< A radio group counts once here.
};

}  // namespace veldomark::app
