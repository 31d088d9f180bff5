#include <QBoxLayout>
#include <QFileInfo>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "app/model/commands/document_info.h"
#include "app/model/commands/templates.h"
#include "app/model/summaries/pages.h"
#include "app/model/summaries/properties.h"
#include "app/model/util/text.h"
#include "app/shell/file_menu/document_combo.h"
#include "app/shell/file_menu/property_pages.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/dialogs/text_dialog.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The fixed rows, in order; those from kFirstEditable on can be edited, custom entries follow kFixedRows.
constexpr Msg kRowHeaders[] = {Msg("Version PDF"),
                               Msg("Application"),
                               Msg("Outil de conversion"),
                               Msg("Date de création"),
                               Msg("Date de modification"),
                               Msg("Nombre de pages"),
                               Msg("Format 1ère page"),
                               Msg("Base des URL"),
                               Msg("Titre"),
                               Msg("Auteur"),
                               Msg("Sujet"),
                               Msg("Mots-clés")};
constexpr int kFixedRows = std::size(kRowHeaders);
constexpr int kFirstEditable = 7;
constexpr int kKeywordsRow = 11;
constexpr int kPrintMargin = 10;  ///< Millimetres.

/// The size and turn of page 1, which the grid tells in the user's unit.
struct FirstPageSummary {
  static FirstPageSummary Read(TZaltoPDF& engine) {
    const PageDetails page = PageDetails::Read(engine, 1);
    return {page.media_size, page.rotation};
  }
  QSizeF size;  ///< In points, after the rotation.
  int rotation = 0;
};

QString FirstPageText(const FirstPageSummary& page, Unit unit) {
  const QString label = GetUserUnitLabel(unit);
  return Format(unit == Unit::kInches ? "%.2f %s x %.2f %s - %d°" : "%.0f %s x %.0f %s - %d°",
                PointsToUserUnit(page.size.width(), unit), label, PointsToUserUnit(page.size.height(), unit), label,
                (page.rotation % 360 + 360) % 360);
}

QString* EditableField(TPropertySheet& sheet, int row) {
  QString* const fields[] = {&sheet.base_url, &sheet.title, &sheet.author, &sheet.subject, &sheet.keywords};
  return row >= kFirstEditable && row < kFixedRows ? fields[row - kFirstEditable] : nullptr;
}

/// The information entries of one document in a grid, edited with undo and applied together.
class PropertiesPage : public BackstagePage {
 public:
  explicit PropertiesPage(const WindowParts& parts)
      : BackstagePage(Msg("Propriétés des PDF"),
                      Msg("Sélectionnez un document pour visualiser et éditer ses propriétés")),
        parts_(parts),
        combo_(new DocumentCombo(parts.workspace)),
        grid_(new QTableWidget(0, 2)) {
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 180);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    AddTool(
        *tools, Msg("&Ajouter"), "add", [this] { AddCustom(); }, [this] { return CanEdit(); });
    AddTool(
        *tools, Msg("&Supprimer"), "remove", [this] { RemoveCustom(); }, [this] { return OnCustomRow(); });
    AddTool(
        *tools, Msg("&Renommer"), "edit", [this] { RenameCustom(); }, [this] { return OnCustomRow(); });
    AddTool(
        *tools, Msg("&Editer"), "pencil", [this] { grid_->editItem(grid_->item(grid_->currentRow(), 1)); },
        [this] { return CanEdit() && grid_->currentRow() >= kFirstEditable; });
    AddTool(
        *tools, Msg("A&nnuler"), "undo", [this] { Step(undo_, redo_); },
        [this] { return CanEdit() && !undo_.empty(); });
    AddTool(
        *tools, Msg("Ré&tablir"), "history", [this] { Step(redo_, undo_); },
        [this] { return CanEdit() && !redo_.empty(); });
    AddTool(
        *tools, Msg("&Fichier"), "information",
        [this] { parts_.workspace.desktop.ShowFileProperties(combo_->Chosen()->FileName()); },
        [this] { return combo_->Chosen() && QFileInfo::exists(combo_->Chosen()->FileName()); });
    tools->addStretch(1);
    Body().addWidget(combo_);
    Body().addLayout(tools);
    Body().addWidget(grid_, 1);
    AddButton(
        Msg("&Charger modèle"), [this] { LoadTemplate(); }, [this] { return CanEdit(); });
    AddButton(
        Msg("Sau&ver modèle"), [this] { SavePropertyTemplate(parts_.workspace, sheet_); },
        [this] { return CanEdit(); });
    AddButton(
        Msg("&Appliquer"), [this] { Apply(); }, [this] { return CanEdit() && !undo_.empty(); });

    connect(combo_, &DocumentCombo::DocumentChosen, this, [this] { Fill(); });
    connect(grid_, &QTableWidget::cellChanged, this, &PropertiesPage::TakeCell);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
    OnRetranslate(this, [this] { Show(); });
    Fill();
  }

 private:
  void AddTool(QHBoxLayout& tools, Msg caption, const char* icon, std::function<void()> run,
               std::function<bool()> enabled) {
    QPushButton* button = NewButton(caption, std::move(run), std::move(enabled));
    button->setIcon(LoadIcon(Icon(icon)));
    tools.addWidget(button);
  }

  bool CanEdit() const { return combo_->Chosen() && CanChangeDocumentInfo(*combo_->Chosen()); }
  bool OnCustomRow() const { return CanEdit() && grid_->currentRow() >= kFixedRows; }

  void Fill() {
    undo_.clear();
    redo_.clear();
    const TDocItem* document = combo_->Chosen();
    sheet_ = document ? document->Summary<TPropertySheet>() : TPropertySheet{};
    Show();
    grid_->setEnabled(document != nullptr);
    grid_->setCurrentCell(kFirstEditable, 1);
  }

  /// The facts that cannot be edited, from the summaries already held.
  std::vector<QString> Facts() const {
    const TDocItem* document = combo_->Chosen();
    if (!document) return std::vector<QString>(kFirstEditable);
    const PropertiesSummary& facts = document->Summary<PropertiesSummary>();
    return {facts.version,
            facts.creator,
            facts.producer,
            PDFDateToText(facts.creation_date),
            PDFDateToText(facts.modification_date),
            QString::number(facts.page_count),
            FirstPageText(document->Summary<FirstPageSummary>(), parts_.workspace.settings->ui.measures)};
  }

  void Show() {
    const QSignalBlocker quiet(grid_);
    const int current = grid_->currentRow();
    grid_->setRowCount(kFixedRows + std::ssize(sheet_.custom));
    const auto put = [&](int row, int column, const QString& text, bool editable) {
      auto* item = new QTableWidgetItem(text);
      item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (!editable && column == 1) item->setForeground(Theme::Colors().dim_text);
      grid_->setItem(row, column, item);
    };
    const std::vector<QString> facts = Facts();
    for (int row = 0; row < kFixedRows; ++row) {
      put(row, 0, kRowHeaders[row].Text(), false);
      QString* field = EditableField(sheet_, row);
      put(row, 1, field ? *field : facts[row], field != nullptr);
      grid_->setRowHeight(row, row == kKeywordsRow ? 60 : 24);
    }
    for (int index = 0; index < std::ssize(sheet_.custom); ++index) {
      put(kFixedRows + index, 0, sheet_.custom[index].name, false);
      put(kFixedRows + index, 1, sheet_.custom[index].value, true);
    }
    if (current >= 0) grid_->setCurrentCell(std::min(current, grid_->rowCount() - 1), 1);
    UpdateButtons();
  }

  /// The grid as it stands, headers and values.
  TableRows Rows() const {
    TableRows rows;
    for (int row = 0; row < grid_->rowCount(); ++row)
      rows.push_back({grid_->item(row, 0)->text(), grid_->item(row, 1)->text()});
    return rows;
  }

  /// The grid as lines of text, under the document's name.
  void Print() {
    QPlainTextEdit memo(QString::fromStdString(WriteTable(Rows(), TableFormat::kText)), this);
    memo.hide();
    PrintMemo(memo, combo_->currentText(), kPrintMargin);
  }

  void Edit(const std::function<void(TPropertySheet&)>& change) {
    undo_.push_back(sheet_);
    redo_.clear();
    change(sheet_);
    Show();
  }

  void Step(std::vector<TPropertySheet>& from, std::vector<TPropertySheet>& to) {
    if (from.empty()) return;
    to.push_back(std::exchange(sheet_, from.back()));
    from.pop_back();
    Show();
  }

  void TakeCell(int row, int column) {
    const QString text = grid_->item(row, column)->text();
    if (column != 1) return;
    if (QString* field = EditableField(sheet_, row); field && *field != text) {
      Edit([&](TPropertySheet& sheet) { *EditableField(sheet, row) = text; });
    } else if (row >= kFixedRows && sheet_.custom[row - kFixedRows].value != text) {
      Edit([&](TPropertySheet& sheet) { sheet.custom[row - kFixedRows].value = text; });
    }
  }

  /// A name that the sheet may take, or none after telling the user why not.
  std::optional<QString> AskName(const QString& name) {
    const std::optional<QString> typed =
        parts_.workspace.prompts.AskText({.icon = Icon("properties"),
                                          .caption = Tr("Ajouter une propriété personnalisée"),
                                          .label = Tr("Nom de la propriété personnalisée :")},
                                         name);
    if (!typed || typed->isEmpty()) return std::nullopt;
    if (CheckCustomPropertyName(sheet_, *typed) == NameVerdict::kAccepted) return typed;
    parts_.workspace.prompts.Tell(Severity::kError,
                                  Tr("Cette propriété est incorrecte ou est présente dans le document. ") + '\n' +
                                      Tr("Vous devez saisir un nom de propriété unique ..."));
    return std::nullopt;
  }

  void AddCustom() {
    if (const std::optional<QString> name = AskName({})) {
      Edit([&](TPropertySheet& sheet) { sheet.custom.push_back({*name, {}}); });
      grid_->setCurrentCell(grid_->rowCount() - 1, 1);
    }
  }

  void RemoveCustom() {
    const int index = grid_->currentRow() - kFixedRows;
    if (index < 0 || index >= std::ssize(sheet_.custom)) return;
    if (!parts_.workspace.prompts.Confirm(
            Tr("Veuillez confirmer la suppression de la propriété \"%s\".", sheet_.custom[index].name)))
      return;
    Edit([&](TPropertySheet& sheet) { sheet.custom.erase(sheet.custom.begin() + index); });
  }

  void RenameCustom() {
    const int index = grid_->currentRow() - kFixedRows;
    if (index < 0 || index >= std::ssize(sheet_.custom)) return;
    if (const std::optional<QString> name = AskName(sheet_.custom[index].name))
      Edit([&](TPropertySheet& sheet) { sheet.custom[index].name = *name; });
  }

  void LoadTemplate() {
    TPropertySheet loaded = sheet_;
    if (LoadPropertyTemplate(parts_.workspace, loaded) && loaded != sheet_)
      Edit([&](TPropertySheet& sheet) { sheet = std::move(loaded); });
  }

  void Apply() {
    TDocItem* document = combo_->Chosen();
    if (!document || !ApplyPropertySheet(parts_.workspace, *document, sheet_)) return;
    undo_.clear();
    redo_.clear();
    sheet_ = document->Summary<TPropertySheet>();
    Show();
  }

  WindowParts parts_;
  DocumentCombo* combo_;
  QTableWidget* grid_;
  TPropertySheet sheet_;
  std::vector<TPropertySheet> undo_;
  std::vector<TPropertySheet> redo_;
};

}  // namespace

BackstagePage* MakePropertiesPage(const WindowParts& parts) { return new PropertiesPage(parts); }

}  // namespace veldomark::app
