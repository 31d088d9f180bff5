#include "app/editor/tools/barcode_insert_tool.h"

#include <algorithm>

#include "app/editing/barcodes/barcode_choice.h"
#include "app/editor/editor_surface.h"
#include "app/model/documents/doc_item.h"
#include "app/model/util/text.h"
#include "app/ui/diagram/box_block.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The pictures of a new barcode match the picker's preview.
constexpr double kPreviewDpi = 96;

/// What a symbology lets the user do to its block: a matrix keeps the size of its modules, Intelligent Mail its
/// direction as well; a QR Code stays square.
BlockRestrictions BarcodeRestrictions(Symbology symbology, BlockRestrictions restrictions) {
  using S = Symbology;
  restrictions.no_resize = symbology == S::kDataMatrix || symbology == S::kIntelligentMail || symbology == S::kPdf417;
  restrictions.no_rotation = symbology == S::kIntelligentMail;
  restrictions.keep_ratio = symbology == S::kQrCode;
  return restrictions;
}

/// Whether a barcode drawn in `a` looks as one drawn in `b`: its colours, background and digits' font.
bool SameLook(const AppearanceSettings& a, const AppearanceSettings& b) {
  return a.fill == b.fill && a.text_color == b.text_color && a.border_color == b.border_color &&
         a.background_color == b.background_color && a.font_name == b.font_name && a.font_id == b.font_id;
}

DocumentFacts FactsOf(TZaltoPDF& engine, int page) {
  const auto info = [&](int key) { return FromWide(engine.GetInformation(key)); };
  return {.author = info(information::kAuthor),
          .creator = info(information::kCreator),
          .producer = info(information::kProducer),
          .title = info(information::kTitle),
          .subject = info(information::kSubject),
          .keywords = info(information::kKeywords),
          .page = page,
          .page_count = engine.PageCount(),
          .created = PDFDateToText(info(information::kCreationDate)),
          .modified = PDFDateToText(info(information::kModDate))};
}

constexpr InsertCode kCodes[] = {
    {insert_code::kBarcode, "InsertBarCode", Msg("Code barres"), Icon("barcode"), 138, 100, 100},
};

}  // namespace

const InsertToolDescription& BarcodeInsertTool::Description() {
  static const InsertToolDescription kTool{.codes = kCodes,
                                           .kind = InsertKind::kBarcode,
                                           .right = InsertRight::kChange,
                                           .reason = Msg("Ajout de code-barres"),
                                           .rotation_step = 90};
  return kTool;
}

InsertOutcome BarcodeInsertTool::Create(TZaltoPDF& engine, const InsertRequest& request,
                                        const AppearanceSettings& appearance) const {
  return CreateBarcode(engine, request, appearance);
}

void BarcodeInsertTool::Drawn(TDocItem& /*document*/) {
  // Accepted, the barcode shows in its block and waits for the confirmation, as the other objects do.
  if (!Change()) Cancel();
}

void BarcodeInsertTool::Fill(InsertRequest& request) const {
  request.barcode = settings_;
  request.text = data_;
  request.barcode_margins = margins_;
}

void BarcodeInsertTool::Ended() {
  data_.clear();
  margins_ = {};
}

void BarcodeInsertTool::ShowLook() {
  if (!block_) return;
  block_->SetTransparency(surface_.Look().transparency);
  Redraw(false);
}

bool BarcodeInsertTool::Change(std::optional<QPoint> drop_at) {
  TDocItem* document = surface_.Document();
  auto* box = dynamic_cast<BoxBlock*>(block_);
  DiagramView* canvas = surface_.Canvas();
  if (!document || !box || !canvas) return false;
  BarcodeChoice choice{.look = surface_.Look()};
  {
    EngineScope engine(*document);
    if (!engine) return false;
    choice.facts = FactsOf(*engine, surface_.Page());
  }
  // The block gives the symbol its size; the bars leave room for their digits, once they have been drawn.
  const QSizeF size = box->Frame().rect.size();
  settings_.code_width = std::max(1.0, size.width() - margins_.left - margins_.right);
  settings_.code_height = std::max(1.0, size.height() - margins_.top - margins_.bottom);
  settings_.symbol_size = std::min(size.width(), size.height());
  choice.settings = settings_;
  const QPoint corner = canvas->mapFromScene(box->Frame().rect.bottomLeft());
  choice.drop_at = drop_at.value_or(canvas->viewport()->mapToGlobal(corner));
  if (!surface_.Work().options.Ask(choice)) return false;
  const QString data = ReplaceTags(choice.settings.code, choice.facts);
  const std::optional<BarcodePicture> preview = DrawBarcodePreview(choice.settings, data, choice.look, kPreviewDpi);
  if (!preview) return false;
  settings_ = choice.settings;
  data_ = data;
  look_ = choice.look;
  ShowInBlock(*preview);
  return true;
}

void BarcodeInsertTool::ShowInBlock(const BarcodePicture& preview) {
  auto* box = dynamic_cast<BoxBlock*>(block_);
  if (!box) return;
  margins_ = preview.margins;
  picture_ = preview.picture;
  // The block holds the symbol as it will be written, its digits included.
  BoxFrame frame = box->Frame();
  if (preview.width > 0 && preview.height > 0) frame.rect.setSize(QSizeF(preview.width, preview.height));
  box->SetFrame(frame);
  box->SetPicture(picture_);
  box->SetOpaquePicture(false);
  // Only a QR Code keeps its ratio, which the keep-ratio commands then show.
  surface_.Selected().SetKeepRatio(settings_.symbology == Symbology::kQrCode);
  box->SetRestrictions(BarcodeRestrictions(settings_.symbology, box->Restrictions()));
  surface_.InsertionUpdated();
}

void BarcodeInsertTool::Redraw(bool fit) {
  auto* box = dynamic_cast<BoxBlock*>(block_);
  if (!box || data_.isEmpty()) return;
  const AppearanceSettings& look = surface_.Look();
  if (!fit && SameLook(look, look_)) return;
  BarcodeSettings settings = settings_;
  if (fit) {
    // The bars take the block less the room of their digits; a QR Code, the block's side.
    const QSizeF size = box->Frame().rect.size();
    settings.code_width = std::max(1.0, size.width() - margins_.left - margins_.right);
    settings.code_height = std::max(1.0, size.height() - margins_.top - margins_.bottom);
    settings.symbol_size = std::min(size.width(), size.height());
  }
  const std::optional<BarcodePicture> preview = DrawBarcodePreview(settings, data_, look, kPreviewDpi);
  if (!preview) return;
  settings_ = settings;
  look_ = look;
  ShowInBlock(*preview);
}

}  // namespace veldomark::app
