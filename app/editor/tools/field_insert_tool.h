// Inserting a form field: a text box, a button, a check box, a radio button or a list, written as soon as it is
// drawn so that the form's own look of it shows.
#pragma once

#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class FieldInsertTool : public InsertTool {
 public:
  using InsertTool::InsertTool;

  static const InsertToolDescription& Description();

 protected:
  bool WrittenWhenDrawn() const override { return true; }
  InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                       const AppearanceSettings& appearance) const override;
  bool Remove(TZaltoPDF& engine, int index) const override { return RemoveInsertedField(engine, index); }
};

}  // namespace veldomark::app
