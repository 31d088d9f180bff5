#include "app/editor/tools/image_insert_tool.h"

#include <QImageReader>

#include "app/editor/editor_surface.h"
#include "app/model/commands/convert.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"

namespace veldomark::app {
namespace {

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

}  // namespace

void ImageInsertTool::Drawn(TDocItem& /*document*/) {
  const std::optional<QString> path = OpenImage(surface_.Work().prompts, file_);
  if (!path) {
    // Another place may be drawn for the image.
    surface_.StartInsert(Code());
    return;
  }
  file_ = *path;
  if (auto* box = dynamic_cast<BoxBlock*>(block_)) {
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
