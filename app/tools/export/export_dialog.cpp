/*
 * Lets the user edit an export request in a modal form with three tabs. The registered handler
 * copies the request and builds the form from the copy; the widgets then hold the values while the
 * user works. Only after the form is accepted does Collect read them back into the copy, which
 * then replaces the caller's request. The format decides which options are shown or enabled, but
 * the widgets exist for all formats, because Collect reads them without asking for the format.
 */
#include "app/tools/export/export_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/model/option_requests.h"
#include "app/model/translation.h"
#include "app/tools/export/export_settings.h"
#include "app/ui/widgets/color_swatch_button.h"
#include "app/ui/widgets/folder_tree.h"

namespace veldomark::app {
namespace {

using S = ExtractionSettings;

// The member pointer lets one loop load the flags and another store them, without naming them one
// by one.
struct TextOption {
  Msg caption;
  bool S::*flag;
};

// The position in this table is also the row in the list of the texts tab: Collect finds the flag
// of row n at index n. A new option needs only an entry here, as long as the list is filled in
// this order and not sorted.
constexpr TextOption kTextOptions[] = {
    {Msg("Ignorer les changements de police pour permettre de regrouper les différents blocs de textes"),
     &S::ignore_font},
    {Msg("Ignorer les changements de couleur pour permettre de regrouper les différents blocs de textes"),
     &S::ignore_color},
    {Msg("Ignorer les changements de bloc pour permettre de regrouper les différents blocs de textes"),
     &S::ignore_blocks},
    {Msg("Extraire les valeurs de couleur au format CMYK au lieu de RGB"), &S::output_cmyk},
    {Msg("Trier les blocs de texte basé sur la position supérieure gauche"), &S::sort_blocks},
    {Msg("Ignorer le calcul des positions basé sur les mesures de police"), &S::ignore_font_eval},
    {Msg("Ignorer les chevauchements"), &S::ignore_overlaps},
    {Msg("Ignorer les doublons"), &S::ignore_repeated},
    {Msg("Séparer les mots avec espaces doubles"), &S::split_dbl_space},
    {Msg("Retirer les caractères en dehors de la zone d'extraction"), &S::trim_out_area},
    {Msg("Utiliser une détection alternative des blocs de textes"), &S::special_match},
    {Msg("Ignorer les blocs de textes orientés"), &S::ignore_rotated},
    {Msg("Retirer les espaces avant et après les blocs de textes"), &S::trim_whitespace},
    {Msg("Extraire les caractères non ASCII après les espaces"), &S::output_non_ascii},
    {Msg("Retirer les lignes de texte à base de caractères de soulignement"), &S::underscore},
};

// The index is what the settings store, so a reordering would change the meaning of saved choices.
// The texts also refer to each other by the shown number, which is one higher: "option 2" is index
// 1.
constexpr Msg kCsvAlgorithms[] = {
    Msg("Chaîne comprenant la police, la couleur, la taille et la position de chaque pièce du texte sur la page."),
    Msg("Chaîne pour chaque texte sur la page avec le format suivant : Nom de la police, couleur du texte, taille du "
        "texte, X1, Y1, X2, Y2, X3, Y3, X4, Y4, Texte.  Les coordonnées sont les quatre points délimitant le texte."),
    Msg("Similaire à l'option 2, mais des mots individuels sont retournés afin de rendre les recherches plus "
        "faciles."),
    Msg("Similaire à l'option 2, mais les largeurs de caractères sont extraits après chaque ligne."),
    Msg("Similaire à l'option 3, mais les largeurs de caractères sont extraits après chaque ligne."),
};

class ConvertForm : public QDialog {
 public:
  // Keeps a reference to the request, which must outlive the form. The page functions create the
  // widgets that the rest of the form uses, so they run before folders_ gets the focus and before
  // Collect.
  ConvertForm(QWidget* parent, ExportRequest& request) : QDialog(parent), request_(request) {
    setWindowTitle(Tr("Convertir la sélection"));
    const ExportPanels panels = ExportPanels::Of(request.format);
    auto* tabs = new QTabWidget;
    tabs->addTab(LocationPage(), Tr("Emplacement"));
    tabs->addTab(OptionsPage(panels), Tr("Options"));
    tabs->addTab(TextsPage(), Tr("Textes"));
    // Index 2 is the texts tab, by the order of the addTab calls above. Disabled, it still holds
    // its check marks for Collect.
    tabs->setTabEnabled(2, panels.text_options);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Tr("&Convertir"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    if (!request.caption.isEmpty()) {
      auto* heading = new QLabel(request.caption);
      QFont font = heading->font();
      font.setBold(true);
      heading->setFont(font);
      layout->addWidget(heading);
    }
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    folders_->setFocus();
    resize(620, 480);
  }

  // Meant for after the form was accepted, as it overwrites the request. Options that the format
  // does not show are written too, with the values that their widgets were loaded with.
  void Collect() {
    const QModelIndex folder = folders_->currentIndex();
    // With no folder selected in the tree, the request keeps the one it came with.
    if (folder.isValid()) request_.folder = model_->filePath(folder);
    request_.replace = replace_->isChecked();
    request_.settings.dpi = dpi_->value();
    request_.settings.jpeg_quality = jpeg_->value();
    request_.settings.png_transparency = png_->Color();
    request_.settings.csv_algorithm = csv_->currentIndex();
    request_.settings.text_accuracy = accuracy_->currentIndex();
    request_.extraction.word_gap = word_gap_->value();
    for (int row = 0; row < texts_->count(); ++row)
      request_.extraction.*kTextOptions[row].flag = texts_->item(row)->checkState() == Qt::Checked;
  }

 private:
  QWidget* LocationPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // QFileSystemModel reads nothing from disk until it has a root path.
    model_->setRootPath(QDir::rootPath());
    folders_ = new QTreeView;
    folders_->setModel(model_);
    // Leaves the name column alone; size, type and date say little about a folder.
    for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);
    ShowFolder(*folders_, *model_, request_.folder);
    form->addRow(Tr("&Emplacement des conversions :"), folders_);
    replace_ = new QCheckBox(Tr("&Remplacer les fichiers existants"));
    replace_->setChecked(request_.replace);
    form->addRow(replace_);
    auto* documents = new QComboBox;
    documents->addItems(request_.documents);
    form->addRow(documents);
    return page;
  }

  QWidget* OptionsPage(const ExportPanels& panels) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const ExportSettings& settings = request_.settings;
    dpi_ = new QSpinBox;
    // The range has to come before the value: a QSpinBox goes up to 99 by default and would cut a
    // setting of 300 down to that. The same holds for a JPEG quality of 100 below.
    dpi_->setRange(10, 1000);
    dpi_->setValue(settings.dpi);
    dpi_->setToolTip(
        Tr("Pour une image destinée à l'impression, il est d'usage de l'échantillonner à 300 DPI car celle-ci sera "
           "tramée lors de l'impression. Lors du visionnement d’une image sur un écran, il est inutile que celle-ci "
           "possède un nombre de pixels qui soit supérieur à la définition de l'écran. Gardez à l’esprit que plus "
           "cette valeur est élevée, plus la densité de pixels et la taille du fichier sont importantes"));
    jpeg_ = new QSpinBox;
    jpeg_->setRange(1, 100);
    jpeg_->setValue(settings.jpeg_quality);
    jpeg_->setToolTip(
        Tr("Une compression égale à 10 génère une image de faible qualité utilisant peu d'espace disque. A "
           "l’inverse, une compression égale à 100 génère une image de meilleure qualité utilisant plus d'espace "
           "disque. Une compression égale à 75 représente le meilleur compromis car elle génère une image qui, de "
           "poids réduit, s'affichera aussi plus rapidement "));
    png_ = new ColorSwatchButton;
    png_->setAutoDefault(false);  // Enter converts wherever the focus is.
    png_->setToolTip(Tr("Couleur qui générera le masque de transparence « Alpha » dans l’image PNG produite"));
    ShowColor(settings.png_transparency);
    auto* colours = new QMenu(png_);
    connect(colours->addAction(Tr("Plus de couleurs ...")), &QAction::triggered, this, [this] {
      // The colour dialog needs a valid colour to start from, so white stands in for none. It
      // returns an invalid colour when cancelled, and the current choice then stays.
      const QColor chosen = QColorDialog::getColor(png_->Color().isValid() ? png_->Color() : Qt::white, this);
      if (chosen.isValid()) ShowColor(chosen);
    });
    // An invalid QColor is how the request says that no colour becomes transparent.
    connect(colours->addAction(Tr("Aucune couleur")), &QAction::triggered, this, [this] { ShowColor(QColor()); });
    png_->setMenu(colours);
    accuracy_ = new QComboBox;
    accuracy_->addItems({Tr("Standard"), Tr("Améliorée"), Tr("Elevée")});
    accuracy_->setCurrentIndex(settings.text_accuracy);
    csv_ = new QComboBox;
    for (int option = 0; option < std::ssize(kCsvAlgorithms); ++option) {
      csv_->addItem(Tr("Option %d", option + 1));
      csv_->setItemData(option, kCsvAlgorithms[option].Text(), Qt::ToolTipRole);
    }
    // The list shows each algorithm's title; what it gives stands beneath it.
    auto* csv_text = new QLabel;
    csv_text->setWordWrap(true);
    // A combo without a current item reports -1, which must not reach the table.
    const auto describe = [this, csv_text](int option) {
      csv_text->setText(option >= 0 ? kCsvAlgorithms[option].Text() : QString());
    };
    connect(csv_, &QComboBox::currentIndexChanged, this, describe);
    csv_->setCurrentIndex(settings.csv_algorithm);
    word_gap_ = new QDoubleSpinBox;
    word_gap_->setRange(0, 10);
    word_gap_->setSingleStep(0.01);
    word_gap_->setValue(request_.extraction.word_gap);
    word_gap_->setToolTip(
        Tr("Ce coefficient représente la distance maximale entre deux blocs de textes. La valeur par défaut est "
           "fixée à 0,7. Des valeurs inférieures permettent d'identifier des mots avec des espaces réduits."));
    const std::tuple<bool, Msg, QWidget*> rows[] = {
        {panels.dpi, Msg("&Points par pouce (DPI) :"), dpi_},
        {panels.jpeg, Msg("&Qualité du rendu JPEG :"), jpeg_},
        {panels.png, Msg("&Couleur de transparence PNG :"), png_},
        {panels.text_accuracy, Msg("&Précision :"), accuracy_},
        {panels.csv, Msg("&Algorithme :"), csv_},
        {panels.word_gap, Msg("&Coefficient de reconnaissance des mots :"), word_gap_},
    };
    // Shown fields get a row whose label passes its "&" shortcut on to the field. The others are
    // only hidden, since Collect still reads them.
    for (const auto& [shown, caption, field] : rows) {
      if (shown) {
        form->addRow(caption.Text(), field);
        // Added without a caption, the description spans both columns right beneath its combo.
        if (field == csv_) form->addRow(csv_text);
      } else {
        field->hide();
      }
    }
    if (!panels.csv) csv_text->hide();
    // Needed for the first algorithm: the combo already stands at index 0 once it has items, so
    // setting 0 again sends no change signal and the description would stay empty.
    describe(csv_->currentIndex());
    return page;
  }

  QWidget* TextsPage() {
    texts_ = new QListWidget;
    const bool csv = request_.format == ExportFormat::kCsv;
    for (const TextOption& option : kTextOptions) {
      auto* item = new QListWidgetItem(option.caption.Text(), texts_);
      item->setCheckState(request_.extraction.*option.flag ? Qt::Checked : Qt::Unchecked);
      // For formats other than CSV, options that do not apply to them are greyed out. Their check
      // marks remain, so Collect stores these flags as they were.
      if (!csv && !TextOptionAppliesToText(option.flag)) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    return texts_;
  }

  // The button itself holds the chosen colour, and Collect takes it from there. Its text is the
  // colour's hex name, such as #ff0000 for red, or the words for no colour.
  void ShowColor(const QColor& color) {
    png_->SetColor(color);
    png_->setText(color.isValid() ? color.name() : Tr("Aucune couleur"));
  }

  ExportRequest& request_;
  QFileSystemModel* model_ = nullptr;
  QTreeView* folders_ = nullptr;
  QCheckBox* replace_ = nullptr;
  QSpinBox *dpi_ = nullptr, *jpeg_ = nullptr;
  ColorSwatchButton* png_ = nullptr;
  QComboBox *accuracy_ = nullptr, *csv_ = nullptr;
  QDoubleSpinBox* word_gap_ = nullptr;
  QListWidget* texts_ = nullptr;
};

}  // namespace

void RegisterExportDialog(OptionRequests& options, QWidget& parent) {
  // The parent is captured by reference and must live as long as the handler can be called.
  options.Register<ExportRequest>([&parent](ExportRequest& request) {
    // The form works on a copy, so cancelling leaves the caller's request untouched.
    ExportRequest edited = request;
    ConvertForm form(&parent, edited);
    if (form.exec() != QDialog::Accepted) return false;
    form.Collect();
    request = std::move(edited);
    return true;
  });
}

}  // namespace veldomark::app
