/*
 * Adds the picture of a file to the document and tells which image of the page it is meant to
 * replace; showing the new one in its place is left to the caller. A missing file, list or old
 * identifier ends the work early with `new_id` 0 and no message, while a picture that the engine
 * cannot add sets `failure`.
 */
#include "app/editing/writers/image_replacement.h"

#include <QFileInfo>

#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {

ImageReplacement AddReplacementImage(TZaltoPDF& engine, int index, const QString& file) {
  // The list gives a fresh identifier per call; the image's own is kept in the second property.
  constexpr int kNewImageId = image_tag::kNewImageId, kImageIdOnce = image_tag::kStoredImageId;
  constexpr int kReencode = 0, kKeepTransparency = 6;
  ImageReplacement replacement;
  if (file.isEmpty() || !QFileInfo(file).isFile()) return replacement;
  const int list = engine.GetPageImageList(0);
  if (list == 0) return replacement;
  // The list is released on every way out from here on, the early returns included.
  const ScopeExit release([&] { engine.ReleaseImageList(list); });
  replacement.old_id = engine.GetImageListItemIntProperty(list, index, kNewImageId);
  if (replacement.old_id == 0) replacement.old_id = engine.GetImageListItemIntProperty(list, index, kImageIdOnce);
  if (replacement.old_id <= 0) return replacement;
  engine.CompressImages(1);
  // A PNG keeps its transparency.
  const bool png = file.endsWith(".png", Qt::CaseInsensitive);
  const int id = engine.AddImageFromFile(file.toStdU16String(), png ? kKeepTransparency : kReencode);
  if (id <= 0) {
    replacement.failure = Tr("Erreur rencontrée lors de la lecture de l'image \"%s\" !", file) + '\r' +
                          Tr("Message : %d", engine.LastErrorCode());
    return replacement;
  }
  replacement.new_id = id;
  // The aspect stays 0 when the picture cannot be selected or has no height, which also avoids a
  // division by zero. The cast keeps the fraction: 300 by 400 pixels give 0.75, not 0.
  if (engine.SelectImage(id) == 1 && engine.ImageHeight() > 0)
    replacement.aspect = static_cast<double>(engine.ImageWidth()) / engine.ImageHeight();
  return replacement;
}

}  // namespace veldomark::app
