/*
 * Lets the user fill in the settings of one signature and, on a second page, draw a signature by
 * hand to serve as its picture. `Edit` loads the caller's settings into the grid, runs the dialog
 * and copies the grid back on acceptance. The pad is independent of the grid until `AssignCapture`
 * turns the drawing into a PNG and stores it there, so a drawing that was not assigned has no
 * effect on the signature.
 */
#include "app/tools/signing/sign_add_form.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/model/formats/picture_codecs.h"
#include "app/model/util/files.h"
#include "app/model/workspace.h"
#include "app/tools/signing/signature_grid.h"
#include "app/tools/signing/signature_pad.h"
#include "app/tools/signing/signature_template_files.h"
#include "app/ui/widgets/common_dialog_veil.h"

namespace veldomark::app {
namespace {

// The position in this list is cast to `PenStyle`, so the captions must follow the order of that
// enum.
constexpr Msg kPenStyles[] = {Msg("&Solide"), Msg("&Tirets"), Msg("&Pointillés"), Msg("&Mixte"), Msg("&Double mixte")};

QString CaptureFilter() { return Tr("[SIG] Captures de signatures|*.sig"); }

}  // namespace

TSignAddForm::TSignAddForm(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
  setWindowTitle(Tr("Créer une signature numérique"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  // The settings page comes first because it creates `grid_`, which the constructor uses below,
  // and because the rest of the class goes to it as index 0.
  pages_->addTab(MakeSettingsPage(), Tr("Paramétrage"));
  pages_->addTab(MakeCapturePage(), Tr("Capture"));
  layout->addWidget(pages_, 1);
  auto* buttons = new QDialogButtonBox;
  QPushButton* apply = buttons->addButton(Tr("&Signer"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Tr("&Annuler"), QDialogButtonBox::RejectRole);
  cancel->setToolTip(Tr("Annuler la signature"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* lacking = new QLabel;
  lacking->setObjectName("lacking");
  lacking->setWordWrap(true);
  // One text drives all three: while `Lacking` names something, the button is disabled and both
  // its tool tip and the label say why; an empty text enables the button and clears them.
  grid_->OnChanged([this, apply, lacking] {
    const QString missing = grid_->Settings().Lacking();
    apply->setEnabled(missing.isEmpty());
    apply->setToolTip(missing);
    lacking->setText(missing);
  });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lacking, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  resize(640, 560);
}

QWidget* TSignAddForm::MakeSettingsPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* tools = new QToolBar;
  grid_ = new SignatureGrid(workspace_, SignatureGrid::Rows::kDocument);
  tools->addAction(Tr("&Charger un modèle de signature"), this, [this] {
    // A load that gives no settings leaves the grid as it is. A loaded template goes through
    // `SetSettings`, which records it, so the user can undo it.
    if (auto loaded = AskAndLoadSignatureTemplate(workspace_)) grid_->SetSettings(*loaded);
  });
  tools->addAction(Tr("&Sauver les paramètres comme modèle"), this,
                   [this] { AskAndSaveSignatureTemplate(workspace_, grid_->Settings(), TemplateOrigin::kDocument); });
  tools->addSeparator();
  // These are the grid's own action objects, so the tool bar and the grid's context menu share
  // their enabled state.
  tools->addActions(grid_->EditActions());
  layout->addWidget(tools);
  layout->addWidget(grid_, 1);
  return page;
}

QWidget* TSignAddForm::MakeCapturePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* tools = new QToolBar;
  pad_ = new SignaturePad;
  // Changes one property on a copy of the whole capture and puts the copy back, so the strokes
  // already drawn are kept and take the new look. The callbacks below hold it by value, since this
  // local is gone once the page is built.
  const auto restyle = [this](const std::function<void(SignatureStrokes&)>& change) {
    SignatureStrokes strokes = pad_->Strokes();
    change(strokes);
    pad_->SetStrokes(std::move(strokes));
  };
  tools->addAction(Tr("Couleur du trait"), this, [this, restyle] {
    const CommonDialogVeil veil(this, workspace_.settings->ui);
    const QColor color = QColorDialog::getColor(pad_->Strokes().color, this);
    // A cancelled colour dialog gives an invalid colour, and the pad then keeps the one it has.
    if (color.isValid()) restyle([&](SignatureStrokes& s) { s.color = color; });
  });
  // Owned by the dialog, because `QToolButton::setMenu` does not take ownership of the menu.
  auto* widths = new QMenu(this);
  for (int width = 1; width <= 9; ++width) {
    // The width is captured by value, so each of the nine actions keeps its own number after the
    // loop has moved on.
    widths->addAction(QString("%1 pt").arg(width), this,
                      [restyle, width] { restyle([&](SignatureStrokes& s) { s.width = width; }); });
  }
  auto* width_button = new QToolButton;
  width_button->setText(Tr("Epaisseur du trait"));
  width_button->setMenu(widths);
  width_button->setPopupMode(QToolButton::InstantPopup);
  tools->addWidget(width_button);
  auto* styles = new QMenu(this);
  for (int style = 0; style < std::ssize(kPenStyles); ++style) {
    styles->addAction(kPenStyles[style].Text(), this, [restyle, style] {
      restyle([&](SignatureStrokes& s) { s.style = static_cast<PenStyle>(style); });
    });
  }
  auto* style_button = new QToolButton;
  style_button->setText(Tr("Style du trait"));
  style_button->setMenu(styles);
  style_button->setPopupMode(QToolButton::InstantPopup);
  tools->addWidget(style_button);
  auto* smoothing = new QSpinBox;
  smoothing->setRange(0, 10);
  smoothing->setToolTip(Tr("Lissage de la signature"));
  connect(smoothing, &QSpinBox::valueChanged, this,
          [restyle](int value) { restyle([&](SignatureStrokes& s) { s.smoothing = value; }); });
  tools->addWidget(smoothing);
  tools->addSeparator();
  tools->addAction(Tr("&Ouvrir une capture de signature"), this, [this] { LoadCapture(); });
  QAction* save = tools->addAction(Tr("&Sauver la capture de signature"), this, [this] { SaveCapture(); });
  QAction* image =
      tools->addAction(Tr("Sauver la capture de signature au format &image"), this, [this] { SaveCaptureImage(); });
  QAction* assign =
      tools->addAction(Tr("&Définir la capture comme image de la signature"), this, [this] { AssignCapture(); });
  // Saving and assigning make sense with strokes on the pad, so the three actions follow whether
  // it is empty. Their pointers are copied, as the handler outlives this function.
  pad_->OnChanged([=, this] {
    for (QAction* action : {save, image, assign}) action->setEnabled(!pad_->Strokes().Empty());
  });
  // Must come after the handler is set, so that clearing the pad can reach it and the actions
  // start out disabled.
  pad_->Clear();
  layout->addWidget(tools);
  layout->addWidget(pad_, 1);
  return page;
}

// The dialog can be used again for another signature. Forgetting the history after the grid is
// filled makes `settings` the starting point, so undo cannot bring back values from an earlier
// use. On cancel `settings` is left untouched.
bool TSignAddForm::Edit(SignatureSettings& settings) {
  grid_->SetSettings(settings);
  grid_->ForgetHistory();
  pages_->setCurrentIndex(0);
  if (exec() != Accepted) return false;
  settings = grid_->Settings();
  return true;
}

void TSignAddForm::LoadCapture() {
  const QStringList chosen = workspace_.prompts.AskFilesToOpen(
      {.title = Tr("Ouverture d'une capture de signature"), .filter = CaptureFilter()});
  if (chosen.isEmpty()) return;
  const auto bytes = ReadFileBytes(chosen.first());
  // A file that cannot be read and one that holds no valid capture both end up as no strokes, with
  // the same message, and the drawing on the pad stays.
  const auto strokes = bytes ? SignatureStrokes::Load(*bytes) : std::nullopt;
  if (!strokes) {
    workspace_.prompts.Tell(Severity::kError,
                            Tr("Erreur rencontrée lors de la lecture du fichier \"%s\" !", chosen.first()));
    return;
  }
  pad_->SetStrokes(*strokes);
}

void TSignAddForm::SaveCapture() {
  const auto path = workspace_.prompts.AskFileToSave({.title = Tr("Enregistrer la capture de signature"),
                                                      .filter = CaptureFilter(),
                                                      .file_name = Tr("Nouvelle capture.%s", QString("sig"))});
  // No path means that the user cancelled, which is not reported as an error.
  if (path && !WriteFileBytes(*path, pad_->Strokes().Save())) {
    workspace_.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de la sauvegarde du fichier \"%s\" !", *path));
  }
}

void TSignAddForm::SaveCaptureImage() {
  const auto path = workspace_.prompts.AskFileToSave({
      .title = Tr("Enregistrer la capture de signature au format image"),
      .filter = Tr("[BMP] Bitmap|*.bmp|[JPG] Joint Photographic Experts Group|*.jpg;*.jpeg|[PNG] Portable Network "
                   "Graphic|*.png"),
      .file_name = Tr("Capture.%s", QString("bmp")),
  });
  // No format is given, so Qt takes it from the file's suffix: "Capture.bmp" is written as BMP,
  // "Capture.png" as PNG. A suffix that Qt cannot write makes `save` fail and leads to the
  // message.
  if (path && !pad_->ToImage().save(*path)) {
    workspace_.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de la sauvegarde du fichier \"%s\" !", *path));
  }
}

// The type "PNG" must match the bytes, since the signing chooses its image options by it, and the
// file name is empty because there is no source file. `SetImage` records the change, so the
// picture it replaces can be brought back with undo.
void TSignAddForm::AssignCapture() {
  if (!workspace_.prompts.Confirm(Tr("La capture de la signature courante va être utilisée") + '\n' +
                                  Tr("comme image de la signature. Désirez-vous continuer ?"))) {
    return;
  }
  // Kept in memory: the picture needs no file on the disk to sign with.
  grid_->SetImage(BitmapToPNG(pad_->ToImage(), WhiteIs::kOpaque), "PNG", QString());
  // Back to the settings, where the picture row now shows the capture.
  pages_->setCurrentIndex(0);
}

}  // namespace veldomark::app
