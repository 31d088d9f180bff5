// Inserting a shape: a box, an ellipse, an arrow, or a line, a curve or a free-hand stroke drawn by its points, in
// the appearance's pen and colours.
#pragma once

#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class ShapeInsertTool : public InsertTool {
 public:
  using InsertTool::InsertTool;

  static const InsertToolDescription& Description();

  void KeepRatio(bool keep) override;
  void ShowLook() override;

 protected:
  void Drawn(TDocItem& document) override;
  std::unique_ptr<DiagramItem> MakeBlock(int code, const QRectF& drawn) const override;
  InsertLook LookOf(const InsertCode& code) const override;
  InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                       const AppearanceSettings& appearance) const override;
};

}  // namespace veldomark::app
