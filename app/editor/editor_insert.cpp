// Adding new objects to the page: the block that the user draws becomes a text, a form field, an annotation, an
// image or a shape, written through the object creator and recorded as one change.
#include <QImageReader>
#include <QKeyEvent>

#include "app/editing/barcodes/barcode_choice.h"
#include "app/editing/drawn_signature.h"
#include "app/editing/editor_context.h"
#include "app/editor/editor_surface.h"
#include "app/editor/insert_geometry.h"
#include "app/editor/new_object.h"
#include "app/model/commands/convert.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/system.h"
#include "app/model/util/text.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"
#include "app/viewer/page_view.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

QString ReasonOf(InsertKind kind) {
  switch (kind) {
    case InsertKind::kText:
      return Tr("Ajout de texte");
    case InsertKind::kField:
      return Tr("Ajout de formulaire");
    case InsertKind::kAnnotation:
      return Tr("Ajout de commentaire");
    case InsertKind::kImage:
      return Tr("Ajout d'image");
    case InsertKind::kShape:
      return Tr("Ajout de vecteur");
    case InsertKind::kBarcode:
      return Tr("Ajout de code-barres");
  }
  return {};
}

/// Written as soon as they are drawn, so that their own look shows while the user adjusts it.
bool WrittenWhenDrawn(int code) {
  const std::optional<InsertKind> kind = InsertKindOf(code);
  return (kind == InsertKind::kField && code != insert_code::kFieldSignature) || kind == InsertKind::kAnnotation;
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

/// The pictures of a new barcode match the picker's preview.
constexpr double kBarcodePreviewDpi = 96;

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
bool SameBarcodeLook(const AppearanceSettings& a, const AppearanceSettings& b) {
  return a.fill == b.fill && a.text_color == b.text_color && a.border_color == b.border_color &&
         a.background_color == b.background_color && a.font_name == b.font_name && a.font_id == b.font_id;
}

}  // namespace

const AppearanceSettings& EditorSurface::Look() const {
  static const AppearanceSettings kDefaults;
  return appearance_ ? appearance_->Settings() : kDefaults;
}

QString EditorSurface::NewText() const { return typing_new_text_ && typing_ ? typing_->text() : QString(); }

void EditorSurface::StartInsert(int code) {
  if (!canvas_ || !InsertLookOf(code)) return;
  // As the palette does when it opens for a new text: a text is filled, not outlined.
  if (appearance_ && code == insert_code::kText) {
    appearance_->Change([](AppearanceSettings& look) { look.fill = FillMode::kFill; });
  }
  // The signing feature writes the signature field, when there is one.
  if (code == insert_code::kFieldSignature && !workspace_.options.Has<DrawnSignatureField>()) return;
  if (insert_code_ >= 0) CancelInsert();
  ClearSelection();
  insert_code_ = code;
  canvas_->StartInsert([code](const QRectF& drawn) { return MakeInsertBlock(code, drawn); });
  emit InsertChanged();
}

void EditorSurface::CancelInsert() { EndInsert(false); }

void EditorSurface::EndInsert(bool keep) {
  const int code = std::exchange(insert_code_, -1);
  if (code >= 0) emit InsertChanged();
  const int written = std::exchange(inserted_index_, -1);
  typing_new_text_ = false;
  barcode_data_.clear();
  barcode_margins_ = {};
  caret_timer_.stop();
  new_text_timer_.stop();
  insert_image_.clear();
  if (typing_) {
    const QSignalBlocker quiet(typing_);
    typing_->clear();
  }
  if (canvas_) {
    canvas_->CancelInsert();
    if (new_block_) canvas_->Remove(std::exchange(new_block_, nullptr));
  }
  TDocItem* document = Document();
  if (written <= 0 || !document) return;
  if (keep) {
    // What is in the page stays a change of its own, with its snapshot and its modified mark.
    DocumentEdit frame(workspace_, *document);
    if (!frame) return;
    frame.MarkPageChanged(page_);
    frame.Finish(ReasonOf(InsertKindOf(code).value_or(InsertKind::kField)));
    return;
  }
  // The current snapshot was taken before the object was written: going back to it leaves nothing of the object,
  // neither its dictionaries nor what it added to the page, for a later save to carry.
  if (workspace_.engine.LoadSnapshot(*document, document->History().CurrentIndex()) != 0) {
    EditorContext context(*document, page_);
    if (!context) return;
    RemoveInsertedObject(context.Engine(), code, written);
    // The page shows what the snapshot holds again.
    workspace_.engine.SetRecoverable(*document, true);
  }
  document->NotifyChanged(DocumentChange::OfPages({page_}));
}

InsertOutcome EditorSurface::WriteInserted(TDocItem& document) {
  if (!view_ || !canvas_) return {};
  const bool free_hand = insert_code_ == insert_code::kFreeHand;
  if (!new_block_) return {};
  const int turns = page_ >= 1 && page_ <= view_->PageCount() ? view_->TransformOf(page_ - 1).QuarterTurns() : 0;
  InsertRequest request{.code = insert_code_, .page = page_};
  request.geometry = InsertGeometryOf(*new_block_, PageToScene().inverted(), 90 * turns);
  if (free_hand && request.geometry.strokes.empty()) return {};
  request.text = NewText();
  request.image_file = insert_image_;
  request.author = UserName();
  request.barcode = barcode_;
  if (insert_code_ == insert_code::kBarcode) {
    request.text = barcode_data_;
    request.barcode_margins = barcode_margins_;
  }
  EditorContext context(document, page_);
  if (!context) return {false, -1, Tr("La page n'a pas pu être lue.")};
  return CreateInsertedObject(context.Engine(), request, Look());
}

void EditorSurface::OnInsertDrawn(DiagramItem* item) {
  TDocItem* document = Document();
  const std::optional<InsertKind> kind = InsertKindOf(insert_code_);
  if (!document || !kind || item != new_block_) return;
  canvas_->CancelInsert();
  // A circle keeps its ratio, and the keep-ratio commands show it.
  if (insert_code_ == insert_code::kCircle) SetKeepRatio(true);
  emit InsertChanged();
  if (insert_code_ == insert_code::kFieldSignature) {
    SignDrawnField(*document);
    return;
  }
  if (WrittenWhenDrawn(insert_code_)) {
    const InsertOutcome outcome = WriteInserted(*document);
    inserted_box_ = new_block_->SceneBox();
    canvas_->Remove(std::exchange(new_block_, nullptr));
    if (!outcome.written) {
      insert_code_ = -1;
      Refused(outcome.message.isEmpty() ? Tr("L'objet n'a pas pu être ajouté à la page.") : outcome.message);
      return;
    }
    inserted_index_ = outcome.object_index;
    // No snapshot holds it until the insertion is confirmed.
    workspace_.engine.SetRecoverable(*document, false);
    document->NotifyChanged(DocumentChange::OfPages({page_}));
    return;
  }
  if (*kind == InsertKind::kText) {
    typing_new_text_ = true;
    if (typing_) {
      typing_->clear();
      typing_->setFocus();
    }
    // An empty text shows its caret at once.
    ShowNewTextPreview();
    return;
  }
  if (*kind == InsertKind::kBarcode) {
    // Accepted, the barcode shows in its block and waits for the confirmation, as the other objects do.
    if (!ChangeBarcode()) CancelInsert();
    return;
  }
  if (*kind == InsertKind::kImage) {
    const std::optional<QString> path = OpenImage(workspace_.prompts, insert_image_);
    if (!path) {
      // Another place may be drawn for the image.
      StartInsert(insert_code::kImage);
      return;
    }
    insert_image_ = *path;
    if (auto* box = dynamic_cast<BoxBlock*>(new_block_)) {
      const QSize shown = box->Frame().rect.size().toSize().expandedTo(QSize(1, 1));
      box->SetPicture(ReadPreview(*path, shown));
      box->SetOpaquePicture(true);
    }
    // The palette, shown while the file was asked for, takes the picture's ratio when it is kept.
    emit InsertChanged();
  }
}

bool EditorSurface::ChangeBarcode(std::optional<QPoint> drop_at) {
  TDocItem* document = Document();
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!document || !box || insert_code_ != insert_code::kBarcode) return false;
  return ChooseBarcode(*document, drop_at);
}

void EditorSurface::ShowBarcodeInBlock(const BarcodePicture& preview) {
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!box) return;
  barcode_margins_ = preview.margins;
  barcode_picture_ = preview.picture;
  // The block holds the symbol as it will be written, its digits included.
  BoxFrame frame = box->Frame();
  if (preview.width > 0 && preview.height > 0) frame.rect.setSize(QSizeF(preview.width, preview.height));
  box->SetFrame(frame);
  box->SetPicture(barcode_picture_);
  box->SetOpaquePicture(false);
  // Only a QR Code keeps its ratio, which the keep-ratio commands then show.
  SetKeepRatio(barcode_.symbology == Symbology::kQrCode);
  box->SetRestrictions(BarcodeRestrictions(barcode_.symbology, box->Restrictions()));
  emit InsertChanged();
}

void EditorSurface::RedrawBarcode(bool fit) {
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!box || insert_code_ != insert_code::kBarcode || barcode_data_.isEmpty()) return;
  const AppearanceSettings& look = Look();
  if (!fit && SameBarcodeLook(look, barcode_look_)) return;
  BarcodeSettings settings = barcode_;
  if (fit) {
    // The bars take the block less the room of their digits; a QR Code, the block's side.
    const QSizeF size = box->Frame().rect.size();
    settings.code_width = std::max(1.0, size.width() - barcode_margins_.left - barcode_margins_.right);
    settings.code_height = std::max(1.0, size.height() - barcode_margins_.top - barcode_margins_.bottom);
    settings.symbol_size = std::min(size.width(), size.height());
  }
  const std::optional<BarcodePicture> preview = DrawBarcodePreview(settings, barcode_data_, look, kBarcodePreviewDpi);
  if (!preview) return;
  barcode_ = settings;
  barcode_look_ = look;
  ShowBarcodeInBlock(*preview);
}

bool EditorSurface::ChooseBarcode(TDocItem& document, std::optional<QPoint> drop_at) {
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!box || !canvas_) return false;
  BarcodeChoice choice{.look = Look()};
  {
    EngineScope engine(document);
    if (!engine) return false;
    const auto info = [&](int key) { return FromWide(engine->GetInformation(key)); };
    choice.facts = {.author = info(information::kAuthor),
                    .creator = info(information::kCreator),
                    .producer = info(information::kProducer),
                    .title = info(information::kTitle),
                    .subject = info(information::kSubject),
                    .keywords = info(information::kKeywords),
                    .page = page_,
                    .page_count = engine->PageCount(),
                    .created = PDFDateToText(info(information::kCreationDate)),
                    .modified = PDFDateToText(info(information::kModDate))};
  }
  // The block gives the symbol its size; the bars leave room for their digits, once they have been drawn.
  const QSizeF size = box->Frame().rect.size();
  barcode_.code_width = std::max(1.0, size.width() - barcode_margins_.left - barcode_margins_.right);
  barcode_.code_height = std::max(1.0, size.height() - barcode_margins_.top - barcode_margins_.bottom);
  barcode_.symbol_size = std::min(size.width(), size.height());
  choice.settings = barcode_;
  const QPoint corner = canvas_->mapFromScene(box->Frame().rect.bottomLeft());
  choice.drop_at = drop_at.value_or(canvas_->viewport()->mapToGlobal(corner));
  if (!workspace_.options.Ask(choice)) return false;
  const QString data = ReplaceTags(choice.settings.code, choice.facts);
  const std::optional<BarcodePicture> preview =
      DrawBarcodePreview(choice.settings, data, choice.look, kBarcodePreviewDpi);
  if (!preview) return false;
  barcode_ = choice.settings;
  barcode_data_ = data;
  barcode_look_ = choice.look;
  ShowBarcodeInBlock(*preview);
  return true;
}

void EditorSurface::SignDrawnField(TDocItem& document) {
  if (!view_ || !new_block_) return;
  const int turns = page_ >= 1 && page_ <= view_->PageCount() ? view_->TransformOf(page_ - 1).QuarterTurns() : 0;
  DrawnSignatureField field{.document = &document, .page = page_};
  field.bounds = InsertGeometryOf(*new_block_, PageToScene().inverted(), 90 * turns).bounds;
  // Leaves insert mode first: a signature reloads the document, and this surface with it.
  EndInsert(false);
  if (!workspace_.options.Ask(field)) StartInsert(insert_code::kFieldSignature);
}

bool EditorSurface::ConfirmInsert(bool keep_armed) {
  TDocItem* document = Document();
  const int code = insert_code_;
  const std::optional<InsertKind> kind = InsertKindOf(code);
  if (!document || !kind) return false;
  if (InsertWritten()) {
    EndInsert(true);
    if (keep_armed) StartInsert(code);
    return true;
  }
  if (!new_block_) return false;
  if (*kind == InsertKind::kText && NewText().trimmed().isEmpty()) {
    EndInsert(false);
    return false;
  }
  InsertOutcome outcome;
  {
    DocumentEdit frame(workspace_, *document);
    if (!frame) return false;
    outcome = WriteInserted(*document);
    if (outcome.written) {
      frame.MarkPageChanged(page_);
      frame.Finish(ReasonOf(*kind));
    }
  }
  EndInsert(false);
  if (!outcome.written) {
    Refused(outcome.message.isEmpty() ? Tr("L'objet n'a pas pu être ajouté à la page.") : outcome.message);
    return false;
  }
  if (keep_armed) StartInsert(code);
  return true;
}

}  // namespace veldomark::app
