/*
 * Edits how a chosen document asks to be displayed when opened, and can load or save those choices
 * as a template. Fill copies the document's stored view into the controls through Show, Controls
 * reads them back as a TInitialView, and Apply writes that view to the document. Two flags steer
 * this: filling_ keeps changes made by code from counting as edits, and unapplied_ lets the apply
 * button work once there is something to write.
 */
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "app/model/commands/document_info.h"
#include "app/model/commands/templates.h"
#include "app/model/summaries/properties.h"
#include "app/shell/file_menu/document_combo.h"
#include "app/shell/file_menu/property_pages.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

// The row number is cast to PageMode and back, so the captions must keep the order of that enum.
// The layouts and fits below follow PageLayoutHint and ViewFit in the same way.
constexpr Msg kPanels[] = {Msg("Vue normale"),
                           Msg("Afficher le panneau des signets"),
                           Msg("Afficher le panneau des vignettes"),
                           Msg("Afficher le document en plein écran"),
                           Msg("Afficher le panneau des groupes de contenus optionnels (OCG)"),
                           Msg("Afficher le panneau des fichiers joints")};
constexpr Msg kLayouts[] = {Msg("Page par page"),
                            Msg("Défilement sur une colonne"),
                            Msg("Défilement sur deux colonnes, les pages impaires à gauche"),
                            Msg("Défilement sur deux colonnes, les pages impaires à droite"),
                            Msg("Deux pages par deux pages, les pages impaires à gauche"),
                            Msg("Deux pages par deux pages, les pages impaires à droite"),
                            Msg("Pas de préférence définie")};
// In the order of PageBox, starting at kMedia. These names are shown as they are, without
// translation.
constexpr const char* kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
constexpr Msg kFits[] = {Msg("Taille originale"), Msg("Ajuster les pages"), Msg("Ajuster la largeur"),
                         Msg("Ajuster la hauteur"), Msg("Zoom personnalisé")};
constexpr int kMaxZoom = 6400;

/// How one document asks to be opened: its panel, layout, box and open action.
class InitialViewPage : public BackstagePage {
 public:
  explicit InitialViewPage(const WindowParts& parts)
      : BackstagePage(Msg("Vues initiales des PDF"),
                      Msg("Sélectionnez un document pour visualiser et éditer sa vue initiale")),
        parts_(parts),
        combo_(new DocumentCombo(parts.workspace)) {
    group_ = new QGroupBox;
    panel_ = new QComboBox;
    layout_ = new QComboBox;
    box_ = new QComboBox;
    fit_ = new QComboBox;
    page_ = new QSpinBox;
    zoom_ = new QSpinBox;
    zoom_->setRange(0, kMaxZoom);
    zoom_->setSuffix(" %");
    for (QSpinBox* spin : {page_, zoom_}) spin->setMaximumWidth(120);
    auto* form = new QFormLayout(group_);
    AddFormRow(*form, Msg("Pa&nneau activé :"), panel_);
    AddFormRow(*form, Msg("&Mise en page initiale :"), layout_);
    AddFormRow(*form, Msg("&Boîte affichée :"), box_);
    AddFormRow(*form, Msg("&Zoom appliqué :"), fit_);
    AddFormRow(*form, Msg("&Page affichée :"), page_);
    AddFormRow(*form, Msg("Z&oom personnalisé :"), zoom_);
    Body().addWidget(combo_);
    Body().addWidget(group_);
    Body().addStretch(1);
    const auto chosen = [this] { return combo_->Chosen() != nullptr; };
    AddButton(
        Msg("&Charger modèle"), [this] { LoadTemplate(); }, chosen);
    AddButton(
        Msg("Sau&ver modèle"), [this] { SaveViewTemplate(parts_.workspace, Controls()); }, chosen);
    // Needs a document, the right to change its information and an edit not yet applied. The null
    // test comes first because the rights check dereferences the pointer.
    AddButton(
        Msg("&Appliquer"), [this] { Apply(); },
        [this] { return combo_->Chosen() && CanChangeDocumentInfo(*combo_->Chosen()) && unapplied_; });

    // The activated signal comes from the user alone, not from setCurrentIndex. The spin boxes in
    // the next loop also signal when code sets their value, which is why Changed tests filling_.
    for (QComboBox* control : {panel_, layout_, box_, fit_})
      connect(control, &QComboBox::activated, this, &InitialViewPage::Changed);
    for (QSpinBox* control : {page_, zoom_}) connect(control, &QSpinBox::valueChanged, this, &InitialViewPage::Changed);
    connect(combo_, &DocumentCombo::DocumentChosen, this, [this] { Fill(); });
    OnRetranslate(this, [this] {
      // Read before the lists are cleared, since clearing loses the current rows. Show puts the
      // same choices back once the new captions are in.
      const TInitialView shown = Controls();
      const auto refill = [](QComboBox* combo, auto&& captions) {
        combo->clear();
        for (const auto& caption : captions) combo->addItem(caption.Text());
      };
      refill(panel_, kPanels);
      refill(layout_, kLayouts);
      refill(fit_, kFits);
      box_->clear();
      for (const char* box : kBoxes) box_->addItem(box);
      Show(shown);
    });
    Fill();
  }

 private:
  // An empty combo reports row -1, which is raised to 0 so that the cast gives the first value of
  // the enum. Boxes are counted from kMedia: row 1, "CropBox", becomes the value one above kMedia.
  TInitialView Controls() const {
    return {.page_mode = static_cast<PageMode>(std::max(panel_->currentIndex(), 0)),
            .page_layout = static_cast<PageLayoutHint>(std::max(layout_->currentIndex(), 0)),
            .view_box = static_cast<PageBox>(std::max(box_->currentIndex(), 0) + static_cast<int>(PageBox::kMedia)),
            .fit = static_cast<ViewFit>(std::max(fit_->currentIndex(), 0)),
            .zoom = zoom_->value(),
            .page = page_->value()};
  }

  // Puts a view into the controls without marking it as an edit. It ends by clearing filling_, so
  // a caller that set the flag itself must have finished its own changes before calling.
  void Show(const TInitialView& view) {
    filling_ = true;
    panel_->setCurrentIndex(static_cast<int>(view.page_mode));
    layout_->setCurrentIndex(static_cast<int>(view.page_layout));
    box_->setCurrentIndex(static_cast<int>(view.view_box) - static_cast<int>(PageBox::kMedia));
    fit_->setCurrentIndex(static_cast<int>(view.fit));
    // The spin box limits the number to its current range: page 12 from a template becomes 5 while
    // a document of five pages is chosen.
    page_->setValue(view.page);
    zoom_->setValue(view.zoom);
    zoom_->setEnabled(view.fit == ViewFit::kCustomZoom);
    filling_ = false;
  }

  /// Choosing another document keeps a change that was not applied pending, as it was.
  void Fill() {
    const TDocItem* document = combo_->Chosen();
    group_->setEnabled(document != nullptr);
    if (document) {
      // Set here as well as in Show, because narrowing the range can move the page value and send
      // valueChanged.
      filling_ = true;
      // The range must be set before Show, or the stored page would be cut to the previous
      // document's range. A page count of 0 still gives the range 1 to 1.
      page_->setRange(1, std::max(document->Summary<PropertiesSummary>().page_count, 1));
      Show(TInitialView::Of(document->Summary<InitialViewSummary>()));
    }
    UpdateButtons();
  }

  void Changed() {
    // Ignores signals caused by Show and Fill, so merely displaying a document does not enable the
    // apply button.
    if (filling_) return;
    zoom_->setEnabled(fit_->currentIndex() == static_cast<int>(ViewFit::kCustomZoom));
    unapplied_ = true;
    UpdateButtons();
  }

  void LoadTemplate() {
    TInitialView view = Controls();
    // The view goes in with the current choices and is filled by reference. A false result leaves
    // the controls and the flag untouched.
    if (!LoadViewTemplate(parts_.workspace, view)) return;
    Show(view);
    // Show keeps Changed from running, so the loaded template has to be marked as an edit by hand.
    unapplied_ = true;
    UpdateButtons();
  }

  void Apply() {
    if (TDocItem* document = combo_->Chosen()) ApplyInitialView(parts_.workspace, *document, Controls());
    // Cleared before Fill, which updates the buttons from this flag and then shows what the
    // document now holds.
    unapplied_ = false;
    Fill();
  }

  WindowParts parts_;
  DocumentCombo* combo_;
  QGroupBox* group_;
  QComboBox* panel_;
  QComboBox* layout_;
  QComboBox* box_;
  QComboBox* fit_;
  QSpinBox* page_;
  QSpinBox* zoom_;
  // True while code, not the user, is setting the controls.
  bool filling_ = false;
  bool unapplied_ = false;
};

}  // namespace

BackstagePage* MakeInitialViewPage(const WindowParts& parts) { return new InitialViewPage(parts); }

}  // namespace veldomark::app
