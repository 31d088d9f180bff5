// A note given another icon, or a stamp another kind or an image: the engine cannot change either in place, so the
// annotation is made again at its place, with its own texts, and the old one goes once the new one exists.
#include <QFileInfo>
#include <QImageReader>

#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/object_creator.h"
#include "app/model/util/colors.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

using annot_tag::kAuthor, annot_tag::kContents, annot_tag::kHeight, annot_tag::kLeft, annot_tag::kName,
    annot_tag::kSubject, annot_tag::kTop, annot_tag::kWidth;
constexpr int kNoteIcons = note_icon::kCount;
constexpr int kStandardStamps = 14;
constexpr int kImageStamp = 14;
constexpr int kKeepTransparency = 6;

struct Placed {
  double left, top, width, height;
};

/// Makes the new annotation and gives its index; 0 when the engine refused it.
int AddAgain(TZaltoPDF& engine, const PageObject& old, const PropertyEdit& edit, const Placed& at,
             const std::u16string& author, const std::u16string& contents) {
  const int before = engine.AnnotationCount();
  const bool note = old.annotation_subtype == "Text";
  if (edit.row == InspectorRow::kStyle && note) {
    const int icon = edit.value.style_item;
    if (icon < 0 || icon >= kNoteIcons) return 0;
    const RgbColor c = SplitColorRGB(NoteColor(icon));
    // The engine counts y up here: the pop-up opens up and to the right of the note, as a pasted note's does.
    if (engine.AddNoteAnnotation(at.left, at.top, icon, at.left + 100, at.top + 100, 100, 150, author, contents, c.red,
                                 c.green, c.blue, 1) <= 0)
      return 0;
    // The note comes before its pop-up. It keeps its size, each its own when several change at once.
    const int added = before + 1;
    engine.SetAnnotDblProperty(added, kWidth, at.width);
    engine.SetAnnotDblProperty(added, kHeight, at.height);
    return added;
  }
  if (edit.row == InspectorRow::kStyle) {
    const int stamp = edit.value.style_item;
    if (stamp < 0 || stamp >= kStandardStamps) return 0;
    const RgbColor c = SplitColorRGB(StampColor(stamp));
    return engine.AddStampAnnotation(at.left, at.top, at.width, at.height, stamp, author, contents, c.red, c.green,
                                     c.blue, 0) > 0
               ? before + 1
               : 0;
  }
  const QString& file = edit.value.image_file;
  double height = at.height;
  if (edit.keep_ratio) {
    const QSize pixels = QImageReader(file).size();
    if (pixels.width() > 0 && pixels.height() > 0) height = at.width * pixels.height() / pixels.width();
  }
  const RgbColor c = SplitColorRGB(StampColor(kImageStamp));
  const int options = file.endsWith(".png", Qt::CaseInsensitive) ? kKeepTransparency : 0;
  return engine.AddStampAnnotationFromImage(at.left, at.top, at.width, height, file.toStdU16String(), author, contents,
                                            c.red, c.green, c.blue, options) > 0
             ? before + 1
             : 0;
}

}  // namespace

int RecreateAnnotation(TZaltoPDF& engine, const PageObject& annotation, const PropertyEdit& edit) {
  constexpr int kNoRule = -1;
  const bool note = annotation.annotation_subtype == "Text", stamp = annotation.annotation_subtype == "Stamp";
  if (edit.row == InspectorRow::kStyle && !note && !stamp) return kNoRule;
  if (edit.row == InspectorRow::kStyle && stamp && edit.value.style_item == kImageStamp) return kNoRule;
  if (edit.row == InspectorRow::kImage && (!stamp || !QFileInfo(edit.value.image_file).isFile())) return kNoRule;
  const int a = annotation.index;
  auto text = [&](int tag) { return engine.GetAnnotStrProperty(a, tag); };
  // Each keeps its own texts, also when several are restyled at once.
  const std::u16string name = text(kName), author = text(kAuthor), subject = text(kSubject), contents = text(kContents);
  const Placed at{engine.GetAnnotDblProperty(a, kLeft), engine.GetAnnotDblProperty(a, kTop),
                  engine.GetAnnotDblProperty(a, kWidth), engine.GetAnnotDblProperty(a, kHeight)};
  const QColor colour = note ? NoteColor(edit.value.style_item)
                             : StampColor(edit.row == InspectorRow::kImage ? kImageStamp : edit.value.style_item);
  const int added = AddAgain(engine, annotation, edit, at, author, contents);
  if (added <= 0) return 0;
  const RgbColor c = SplitColorRGB(colour);
  engine.SetAnnotStrProperty(added, kName, name);
  engine.SetAnnotStrProperty(added, kSubject, subject);
  engine.SetAnnotBorderColor(added, c.red, c.green, c.blue);
  // The old one goes only now, a note with its pop-up, the higher index first.
  const int popup = note ? engine.GetAnnotPopup(a) : 0;
  engine.DeleteAnnotation(std::max(a, popup));
  if (popup > 0) engine.DeleteAnnotation(std::min(a, popup));
  return 1;
}

}  // namespace veldomark::app
