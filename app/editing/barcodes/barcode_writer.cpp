/*
 * Draws a barcode into its block, as vector paths or as a picture. WriteBarcode checks the text
 * first and then follows as_vectors: the picture way has the preview drawn in a document of its
 * own and inserts its PNG, while the vector way reduces the angle to quarters, finds the symbol's
 * corner, sets the colours and calls the engine's function for the symbology. Colours and font are
 * state of the engine, so they are set before the drawing call, and they are not put back
 * afterwards.
 */
#include <cmath>

#include "app/editing/barcodes/barcode_preview.h"
#include "app/editing/writers/inserted_writers.h"
#include "app/model/translation.h"
#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

using standard_font::kHelvetica;

/// The readable digits of EAN-13 need a font that has them all: Helvetica, unless a whole named font is selected.
void SelectDigitsFont(TZaltoPDF& engine) {
  // A + in a PDF font name marks a subset, which holds only some of the font's glyphs and may lack
  // digits. An empty name counts as no usable font.
  const std::u16string name = engine.FontName();
  if (!name.empty() && name.find(u'+') == std::u16string::npos) return;
  for (int index = 1, count = engine.FontCount(); index <= count; ++index) {
    // Looking at a font's name means selecting it, so a search that succeeds leaves Helvetica
    // selected.
    const int id = engine.GetFontID(index);
    if (engine.SelectFont(id) == 1 && engine.FontName() == u"Helvetica") return;
  }
  engine.AddStandardFont(kHelvetica);
}

/// The symbol's top-left corner inside the block, past the margins that its digits take on the page as turned.
Point SymbolCorner(const PageBounds& box, const PageBounds& gap, int quarter) {
  // The margins are those of the unturned symbol, so each quarter moves them to other sides; y
  // grows upwards, so the upper one is subtracted. In quarter 1, a box with left 100 and top 500
  // and margins of 3 at the top and 8 at the right gives (103, 492).
  switch (quarter) {
    case 1:
      return {box.left + gap.top, box.top - gap.right};
    case 2:
      return {box.left + gap.right, box.top - gap.bottom};
    case 3:
      return {box.left + gap.bottom, box.top - gap.left};
    default:
      return {box.left + gap.left, box.top - gap.top};
  }
}

/// The barcode as the picture of its preview, stretched over the block.
InsertOutcome WriteBarcodePicture(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  constexpr double kPictureDpi = 300;
  const std::optional<BarcodePicture> picture = DrawBarcodePreview(request.barcode, request.text, look, kPictureDpi);
  if (!picture) return {false, -1, Tr("Les données ne peuvent pas être codées par ce type de code-barres.")};
  engine.CompressImages(1);
  const int image = engine.AddImageFromString(picture->png, look.fill == FillMode::kBorder ? 6 : 0);
  if (image <= 0) {
    return {false, -1,
            Tr("Erreur rencontrée lors de la création de l'image !") + QLatin1Char('\n') +
                Tr("Message : %d", engine.LastErrorCode())};
  }
  const InsertGeometry& g = request.geometry;
  const int angle = NormalizeAngle(static_cast<int>(std::lround(g.angle)));
  return Written(engine.DrawRotatedImage(g.bottom_left.x, g.bottom_left.y, g.width, g.height, angle) == 1);
}

}  // namespace

InsertOutcome WriteBarcode(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const BarcodeSettings& b = request.barcode;
  if (!IsValidBarcodeText(b, request.text))
    return {false, -1, Tr("Les données ne peuvent pas être codées par ce type de code-barres.")};
  if (!b.as_vectors) return WriteBarcodePicture(engine, request, look);
  const int angle = NormalizeAngle(static_cast<int>(std::lround(request.geometry.angle / 90)) * 90);
  // Must be 0 to 3, as it indexes kTurns below. An angle of 100 is rounded to 90 and gives quarter
  // 1.
  const int quarter = angle / 90;
  const PageBounds& box = request.geometry.bounds;
  const Point at = SymbolCorner(box, request.barcode_margins, quarter);
  SetColor(look.background_color, [&](double r, double g, double bl) { engine.SetFillColor(r, g, bl); });
  SetColor(look.border_color, [&](double r, double g, double bl) { engine.SetLineColor(r, g, bl); });
  SetColor(look.border_color, [&](double r, double g, double bl) { engine.SetTextColor(r, g, bl); });
  const bool background = look.fill == FillMode::kBorderAndFill;
  std::u16string data = ToWide(request.text);
  int result = 0;
  switch (b.symbology) {
    case Symbology::kCode39:
    case Symbology::kEan13:
    case Symbology::kCode128:
    case Symbology::kPostnet:
    case Symbology::kInterleaved2of5: {
      if (b.symbology == Symbology::kEan13 && b.style >= 2) {
        // The palette's font, chosen for the digits, unless the engine has none to give.
        if (look.font_id != 0) engine.SelectFont(look.font_id);
        SelectDigitsFont(engine);
      }
      // The bars fill the block unless the settings give a size of their own.
      double width = b.code_width > 0 ? b.code_width : (quarter % 2 ? box.Height() : box.Width());
      // Both sizes are first the upright symbol's, so in an odd quarter the block's height serves
      // as its width; the swap below makes them sizes on the page. A block 200 wide and 50 high in
      // quarter 1 gives 50 by 200, then 200 by 50, while settings of 100 by 40 become 40 by 100.
      double height = b.code_height > 0 ? b.code_height : (quarter % 2 ? box.Width() : box.Height());
      static constexpr const char16_t* kTurns[] = {u"", u"/RA", u"/RU", u"/RC"};
      // The turn travels as a suffix of the data, added only after the text itself has been
      // validated.
      data += kTurns[quarter];
      if (quarter % 2) std::swap(width, height);
      // Tens carry the bar width and units the style: narrower bars with style 3 make 13.
      const int options = b.narrow_bars * 10 + b.style;
      // The enum counts from 0 and the engine's types from 1, so Code 39 is passed as 1 and
      // Interleaved 2 of 5 as 5. Reordering Symbology would change the kind that is drawn.
      result =
          engine.DrawBarcode(at.x, at.y, width, height, data, static_cast<int>(b.symbology) + 1, options, background);
      break;
    }
    case Symbology::kDataMatrix:
      // The last number of this call packs two settings: a quiet zone of 2 modules in quarter 3
      // makes 203.
      result = engine.DrawDataMatrixSymbol(at.x, at.y, b.module_size, data, b.encoding + 1, b.matrix_size,
                                           b.quiet_zone * 100 + quarter, background);
      break;
    case Symbology::kIntelligentMail:
      result = engine.DrawIntelligentMailBarcode(at.x, at.y, b.bar_width, b.full_bar_height, b.tracker_height,
                                                 b.space_width, data, b.narrow_bars * 10, background);
      break;
    case Symbology::kPdf417:
      result = engine.DrawPDF417SymbolEx(at.x, at.y, data, quarter, b.fixed_columns, b.fixed_rows, b.error_level,
                                         b.module_size, b.height_width_ratio, background);
      break;
    case Symbology::kQrCode:
      result = engine.DrawQRCode(at.x, at.y, b.symbol_size, data, b.encoding, quarter, background);
      break;
  }
  if (result != 1) return {false, -1, Tr("Les données ne peuvent pas être codées par ce type de code-barres.")};
  return Written(true);
}

}  // namespace veldomark::app
