// Inserting a signature field: the drawn place goes to the signing feature, which writes the field and signs; when
// the user cancels there, another place may be drawn.
#pragma once

#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class SignatureInsertTool : public InsertTool {
 public:
  using InsertTool::InsertTool;

  static const InsertToolDescription& Description();

 protected:
  /// Offered only while the signing feature takes drawn fields.
  bool Arming() override;
  void Drawn(TDocItem& document) override;
  /// The signing feature writes the field.
  InsertOutcome Create(TZaltoPDF& /*engine*/, const InsertRequest& /*request*/,
                       const AppearanceSettings& /*appearance*/) const override {
    return {};
  }
};

}  // namespace veldomark::app
