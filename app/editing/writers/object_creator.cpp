#include "app/editing/writers/object_creator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "app/editing/editor_context.h"
#include "app/editing/properties/dash_text.h"
#include "app/editing/writers/inserted_writers.h"
#include "app/model/translation.h"
#include "app/model/util/colors.h"
#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

namespace ic = insert_code;

/// The engine's origin while the object is written; given back however the writing ends.
class OriginGuard {
 public:
  explicit OriginGuard(TZaltoPDF& engine) : engine_(engine), saved_(engine.GetOrigin()) {
    engine_.SetOrigin(origin::kBottomLeft);
  }
  ~OriginGuard() { engine_.SetOrigin(saved_); }
  OriginGuard(const OriginGuard&) = delete;
  OriginGuard& operator=(const OriginGuard&) = delete;

 private:
  TZaltoPDF& engine_;
  int saved_;
};

int TextModeOf(FillMode fill) {
  switch (fill) {
    case FillMode::kBorder:
      return 1;
    case FillMode::kFill:
      return 0;
    case FillMode::kBorderAndFill:
      return 2;
    case FillMode::kNeither:
      return 3;
  }
  return 0;
}

/// The font that a new text is written in: the look's own, else the document's font of the look's name, else
/// Helvetica added.
void SelectTextFont(TZaltoPDF& engine, const AppearanceSettings& look) {
  using standard_font::kHelvetica;
  if (look.font_id != 0 && engine.SelectFont(look.font_id) == 1) return;
  SelectFontByName(engine, look.font_name.isEmpty() ? u"Helvetica" : look.font_name.toStdU16String(), kHelvetica);
}

/// Where the selected font cannot draw every character of `text` (a subset of the document's keeps the glyphs of
/// its own text alone), selects in its place the installed face like it that typing into a line takes for what a
/// line's font lacks, so that nothing typed is lost. Gives, for the user, which face it took and for what; nothing
/// when the font draws it all or no installed face is like it.
QString SelectFaceThatShows(TZaltoPDF& engine, const QString& text) {
  const int font = engine.SelectedFont();
  QString lacking;
  for (const uint c : text.toUcs4()) {
    const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    if (c < 0x20 || lacking.contains(character) || engine.FontHasCharacter(static_cast<int>(c)) == 1) continue;
    if (!lacking.isEmpty()) lacking += ' ';
    lacking += character;
  }
  if (lacking.isEmpty()) return {};
  if (engine.AddFontLike(font, static_cast<int>(lacking.toUcs4().front())) <= 0) {
    engine.SelectFont(font);
    return {};
  }
  return Tr("Caractères écrits dans la police %s : %s", QString::fromStdU16String(engine.FontName()), lacking);
}

InsertOutcome WriteText(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const InsertGeometry& g = request.geometry;
  engine.ClearTextFormatting();
  SelectTextFont(engine, look);
  const QString face = SelectFaceThatShows(engine, request.text);
  SetColor(look.text_color, [&](double r, double g_, double b) { engine.SetTextColor(r, g_, b); });
  engine.SetTextAlign(static_cast<int>(look.alignment));
  engine.SetTextSize(look.text_size > 0 ? look.text_size : 10);
  engine.SetTextMode(TextModeOf(look.fill));
  SetColor(look.border_color, [&](double r, double g_, double b) { engine.SetLineColor(r, g_, b); });
  engine.SetLineWidth(look.border_width);
  const DashLengths dashes = DashesOf(look);
  engine.SetLineDash(dashes.on, dashes.off);
  if (look.char_spacing != 0) engine.SetTextCharSpacing(look.char_spacing);
  if (look.word_spacing != 0) engine.SetTextWordSpacing(look.word_spacing);
  if (look.line_spacing != 0) engine.SetTextSpacing(look.line_spacing);
  if (look.horizontal_scale != 100) engine.SetTextScaling(look.horizontal_scale);
  // Option 1 lays the text from the box's top. The engine gives the number of lines that it drew.
  InsertOutcome outcome = Written(engine.DrawRotatedTextBox(g.first_corner.x, g.first_corner.y, g.width, g.height,
                                                            g.angle, ToWide(request.text), 1) > 0);
  if (outcome.written) outcome.message = face;
  return outcome;
}

InsertOutcome WriteAnnotation(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const PageBounds& box = request.geometry.bounds;
  const int code = request.code;
  int result = 0;
  if (code == ic::kFreeText) {
    const DashLengths dashes = DashesOf(look);
    SetColor(look.text_color, [&](double r, double g, double b) { engine.SetTextColor(r, g, b); });
    SetColor(look.border_color, [&](double r, double g, double b) { engine.SetLineColor(r, g, b); });
    SetColor(look.background_color, [&](double r, double g, double b) { engine.SetFillColor(r, g, b); });
    SelectTextFont(engine, look);
    engine.SetLineWidth(look.border_width);
    engine.SetLineDash(dashes.on, dashes.off);
    engine.SetTextAlign(static_cast<int>(look.alignment));
    engine.SetTextSize(12);
    const int angle = NormalizeAngle(static_cast<int>(std::lround(request.geometry.angle)));
    result = engine.AddFreeTextAnnotationEx(box.left, box.top, box.Width(), box.Height(), ToWide(Tr("Texte")), angle,
                                            static_cast<int>(look.fill), look.transparency);
  } else if (const std::optional<int> note_icon = NoteIconOf(code)) {
    const int icon = *note_icon;
    const RgbColor c = SplitColorRGB(NoteColor(icon));
    result = engine.AddNoteAnnotation(box.left, box.top, icon, box.left + 100, box.top - 100, 100, 150,
                                      ToWide(request.author), u"", c.red, c.green, c.blue, 1);
  } else if (code == ic::kStamp) {
    const int stamp = std::clamp(look.stamp, 0, 13);
    const RgbColor c = SplitColorRGB(StampColor(stamp));
    result = engine.AddStampAnnotation(box.left, box.top, box.Width(), box.Height(), stamp, ToWide(request.author), u"",
                                       c.red, c.green, c.blue, 0);
  }
  if (result <= 0) return {};
  return Written(true, engine.AnnotationCount());
}

InsertOutcome WriteImage(TZaltoPDF& engine, const InsertRequest& request) {
  const InsertGeometry& g = request.geometry;
  engine.CompressImages(1);
  // A PNG keeps its transparency.
  const int options = request.image_file.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? 6 : 0;
  const int image = engine.AddImageFromFile(ToWide(request.image_file), options);
  if (image <= 0) {
    return {false, -1,
            Tr("Erreur rencontrée lors de la lecture de l'image \"%s\" !", request.image_file) + QLatin1Char('\n') +
                Tr("Message : %d", engine.LastErrorCode())};
  }
  return Written(engine.DrawRotatedImage(g.bottom_left.x, g.bottom_left.y, g.width, g.height, g.angle) == 1);
}

/// Writes with the engine in points from the bottom-left corner and in the appearance's transparency.
template <typename Writer>
InsertOutcome Writing(TZaltoPDF& engine, const AppearanceSettings& appearance, Writer&& write) {
  const OriginGuard origin(engine);
  engine.SetTransparency(std::clamp(appearance.transparency, 0, 100));
  return write();
}

}  // namespace

InsertOutcome CreateText(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance) {
  return Writing(engine, appearance, [&] { return WriteText(engine, request, appearance); });
}

InsertOutcome CreateField(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance) {
  if (request.code == ic::kFieldSignature) return {};
  return Writing(engine, appearance, [&] { return WriteField(engine, request, appearance); });
}

InsertOutcome CreateAnnotation(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance) {
  return Writing(engine, appearance, [&] { return WriteAnnotation(engine, request, appearance); });
}

InsertOutcome CreateImage(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance) {
  return Writing(engine, appearance, [&] { return WriteImage(engine, request); });
}

InsertOutcome CreateShape(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance) {
  return Writing(engine, appearance, [&] { return WriteShape(engine, request, appearance); });
}

InsertOutcome CreateBarcode(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& appearance) {
  return Writing(engine, appearance, [&] { return WriteBarcode(engine, request, appearance); });
}

bool RemoveInsertedField(TZaltoPDF& engine, int object_index) {
  return object_index > 0 && engine.DeleteFormField(object_index) == 1;
}

bool RemoveInsertedAnnotation(TZaltoPDF& engine, int code, int object_index) {
  if (object_index <= 0) return false;
  // The pop-up goes first, so that the note keeps its index.
  bool ok = engine.DeleteAnnotation(object_index) == 1;
  if (NoteIconOf(code) && object_index > 1) ok = engine.DeleteAnnotation(object_index - 1) == 1 && ok;
  return ok;
}

}  // namespace veldomark::app
