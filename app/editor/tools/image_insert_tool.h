// Inserting an image: the user draws its place, then chooses its file, which shows in the block at once.
#pragma once

#include <QString>

#include "app/editor/tools/insert_tool.h"

namespace veldomark::app {

class ImageInsertTool : public InsertTool {
 public:
  using InsertTool::InsertTool;

  static const InsertToolDescription& Description();

  void ShowLook() override;

 protected:
  void Drawn(TDocItem& document) override;
  InsertOutcome Create(TZaltoPDF& engine, const InsertRequest& request,
                       const AppearanceSettings& appearance) const override;
  void Fill(InsertRequest& request) const override { request.image_file = file_; }
  void Ended() override { file_.clear(); }

 private:
  QString file_;
};

}  // namespace veldomark::app
