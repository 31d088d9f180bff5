#include "app/editor/tools/image_insert_tool.h"

#include <QImageReader>

#include "app/editor/editor_surface.h"
#include "app/model/commands/convert.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"

namespace veldomark::app {
namespace {

/// The picture's size as it shows, turned as its file says; empty when the file does not tell.
QSize ShownSize(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  return reader.transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
}

/// A picture no larger than the block needs on the screen, so that a large image shows at once.
QImage ReadPreview(const QString& path, QSize wanted) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  if (!reader.canRead()) return {};
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > wanted.width() * 2 || size.height() > wanted.height() * 2))
    reader.setScaledSize(size.scaled(wanted * 2, Qt::KeepAspectRatio));
  return reader.read();
}

/// The block that a click placed takes the picture's proportions within its click size, from its first corner.
void FitPicture(BoxBlock& box, QSizeF picture) {
  if (picture.isEmpty()) return;
  BoxFrame frame = box.Frame();
  frame.rect.setSize(picture.scaled(frame.rect.size(), Qt::KeepAspectRatio));
  box.SetFrame(frame);
}

constexpr InsertCode kCodes[] = {
    {insert_code::kImage, "InsertImage", Msg("Image"), Icon("image"), 117, 120, 120},
};

}  // namespace

const InsertToolDescription& ImageInsertTool::Description() {
  static const InsertToolDescription kTool{
      .codes = kCodes, .kind = InsertKind::kImage, .right = InsertRight::kChange, .reason = Msg("Ajout d'image")};
  return kTool;
}

InsertOutcome ImageInsertTool::Create(TZaltoPDF& engine, const InsertRequest& request,
                                      const AppearanceSettings& appearance) const {
  return CreateImage(engine, request, appearance);
}

void ImageInsertTool::Drawn(TDocItem& /*document*/) {
  const std::optional<QString> path = OpenImage(surface_.Work().prompts, file_);
  if (!path) {
    // Another place may be drawn for the image.
    surface_.StartInsert(Code());
    return;
  }
  file_ = *path;
  if (auto* box = dynamic_cast<BoxBlock*>(block_)) {
    if (clicked_) FitPicture(*box, ShownSize(*path));
    const QSize shown = box->Frame().rect.size().toSize().expandedTo(QSize(1, 1));
    box->SetPicture(ReadPreview(*path, shown));
    box->SetOpaquePicture(true);
  }
  // The palette, shown while the file was asked for, takes the picture's ratio when it is kept.
  surface_.InsertionUpdated();
}

void ImageInsertTool::ShowLook() {
  if (block_) block_->SetTransparency(surface_.Look().transparency);
}

}  // namespace veldomark::app
