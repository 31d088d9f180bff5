// Inserting an annotation: a free text, a note or a stamp, written as soon as it is drawn. A new note opens its text
// for typing at once.
#pragma once

#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class AnnotationInsertTool : public InsertTool {
 public:
  using InsertTool::InsertTool;

  static const InsertToolDescription& Description();

 protected:
  bool WrittenWhenDrawn() const override { return true; }
  void WrittenAt(TDocItem& document, int index) override;
  InsertLook LookOf(const InsertCode& code) const override;
  InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                       const AppearanceSettings& appearance) const override;
  bool Remove(TZaltoPDF& engine, int index) const override { return RemoveInsertedAnnotation(engine, Code(), index); }
};

}  // namespace veldomark::app
