/*
 * Shows the fonts of the document chosen in a combo as a tree, and offers a menu that inserts
 * fonts into that same document. A new choice makes Fill rebuild the tree from the document's font
 * summary, with FontRow turning one font into a row and its child details. The combo is the shared
 * state: the tree, the button and the menu actions ask it again for the document when they need
 * it, and have to cope with null.
 */
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "app/editor/font_commands.h"
#include "app/model/summaries/fonts.h"
#include "app/shell/file_menu/document_combo.h"
#include "app/shell/file_menu/property_pages.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/icons.h"
#include "engine/api/facade_codes.h"

namespace veldomark::app {
namespace {

/// By the engine's font type, from 1; only the French words are translated.
QString FontTypeName(int type) {
  // The position in this table is the type minus kStandard, so the type one above kStandard gives
  // index 1, "TrueType". The names must stay in the order of the engine's codes.
  constexpr const char* kNames[] = {"Standard",  "TrueType", "Embedded TrueType", "Packaged",     "Type1",
                                    "Subsetted", "Type3",    "Type1 CID",         "TrueType CID", "CJK"};
  // Both ends are checked before indexing, so a code outside the table gives the unknown caption
  // instead of reading past the array.
  return type >= font_type::kStandard && type <= font_type::kCjk ? QString(kNames[type - font_type::kStandard])
                                                                 : Tr("Inconnu");
}

QString EncodingName(int encoding) {
  switch (encoding) {
    case font_encoding::kMacRoman:
      return "MacRomanEncoding";
    case font_encoding::kWinAnsi:
      return "WinAnsiEncoding";
    case font_encoding::kMacExpert:
      return "MacExpertEncoding";
    case font_encoding::kNone:
      return Tr("Aucun");
    // A code not listed above is shown as unknown, which differs from kNone, where the font states
    // no encoding.
    default:
      return Tr("Inconnu");
  }
}

constexpr int kStandardType = font_type::kStandard;

QString EmbeddingHint(const TFontNodeData& font) {
  if (font.embedded)
    return Tr("Police embarquée dans le document.") + '\n' +
           Tr("Le lecteur n'a pas besoin de la police installée sur son système.");
  // For a font that is not embedded, the second sentence depends on the type: a standard font
  // needs nothing installed, another one does.
  return Tr("Police non embarquée dans le document.") + '\n' +
         (font.type == kStandardType ? Tr("Une police standard est traitée par tous les afficheurs PDF.")
                                     : Tr("Le lecteur doit avoir la police installée sur son système."));
}

// Builds one top-level row of four cells. The details hang under the first cell as caption and
// value pairs, so they unfold below the type.
QList<QStandardItem*> FontRow(const TFontNodeData& font) {
  auto* type = new QStandardItem(FontTypeName(font.type));
  auto* name = new QStandardItem(font.name);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  auto* embedded = new QStandardItem(LoadIcon(Icon(font.embedded ? "yes" : "no")), {});
  embedded->setToolTip(EmbeddingHint(font));
  // The icon is the reverse of the flag: the column tells whether the full character set is
  // present, so a subset font gets "no".
  auto* subset = new QStandardItem(LoadIcon(Icon(font.subset ? "no" : "yes")), {});
  subset->setToolTip(font.subset ? Tr("Jeu partiel des caractères de la police.")
                                 : Tr("Jeu complet des caractères de la police."));
  const auto detail = [&](const QString& caption, const QString& value) {
    type->appendRow({new QStandardItem(caption), new QStandardItem(value)});
  };
  detail(Tr("ID"), QString::number(font.index));
  detail(Tr("Famille"), font.family);
  detail(Tr("Encodage"), EncodingName(font.encoding));
  // Zero means that the size is not known, so it is not printed as a number.
  detail(Tr("Taille"), font.program_size == 0 ? Tr("Inconnue") : QString::number(font.program_size));
  detail(Tr("Référence"), font.reference);
  detail(Tr("N° objet"), QString::number(font.object_number));
  return {type, name, embedded, subset};
}

/// The fonts of one document, from its summary, each with its details.
class FontsPage : public BackstagePage {
 public:
  explicit FontsPage(const WindowParts& parts)
      : BackstagePage(Msg("Polices des PDF"), Msg("Sélectionnez un document pour visualiser les polices utilisées")),
        combo_(new DocumentCombo(parts.workspace)),
        tree_(new QTreeView),
        model_(new QStandardItemModel(this)) {
    tree_->setModel(model_);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row and reuse its height, which keeps long font lists quick; rows
    // of differing height would break this.
    tree_->setUniformRowHeights(true);
    tree_->header()->hide();
    Body().addWidget(combo_);
    Body().addWidget(tree_, 1);
    AddInsertButton(parts);
    connect(combo_, &DocumentCombo::DocumentChosen, this, [this] {
      Fill();
      UpdateButtons();
    });
    // The cell texts are translated while the rows are built, so a change of language needs a full
    // rebuild.
    OnRetranslate(this, [this] { Fill(); });
  }

 private:
  void Fill() {
    const TDocItem* document = combo_->Chosen();
    // Clearing drops the columns as well as the rows, hence the count is set again. This happens
    // before the null check, so losing the document leaves an empty, disabled tree.
    model_->clear();
    model_->setColumnCount(4);
    tree_->setEnabled(document != nullptr);
    if (!document) return;
    // The model takes ownership of the items in the appended row and deletes them at the next
    // clear.
    for (const TFontNodeData& font : document->Summary<FontsSummary>().fonts) model_->appendRow(FontRow(font));
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  }

  /// The font gallery, aimed at the chosen document rather than the active one: its rights decide.
  void AddInsertButton(const WindowParts& parts) {
    // The click action is empty because the menu set below does the work. The condition tests for
    // null before it looks at the document's rights.
    QPushButton* button = AddButton(
        Msg("&Polices"), [] {}, [this] { return combo_->Chosen() && CanInsertFonts(*combo_->Chosen()); });
    auto* menu = new QMenu(button);
    for (const FontGalleryEntry& entry : FontGalleryEntries()) {
      QAction* action = menu->addAction(LoadIcon(Icon("fonts")), entry.caption.Text());
      // Caption and source are copied into the lambdas, since the loop variable is gone by the
      // time they run.
      OnRetranslate(action, [action, caption = entry.caption] { action->setText(caption.Text()); });
      connect(action, &QAction::triggered, this, [this, parts, source = entry.source] {
        // The document is looked up at the click, so the fonts go to the one chosen now, not the
        // one chosen when the menu was built.
        TDocItem* target = combo_->Chosen();
        // The tree is rebuilt only when the insertion reports success; the buttons are updated
        // either way.
        if (target && AskAndInsertFonts(parts, *target, source)) Fill();
        UpdateButtons();
      });
      // Whether an entry can run is worked out anew each time the menu opens. With the action as
      // context, the connection ends with it.
      connect(menu, &QMenu::aboutToShow, action, [this, action, source = entry.source] {
        action->setEnabled(combo_->Chosen() && CanRunFontEntry(*combo_->Chosen(), source));
      });
    }
    button->setMenu(menu);
  }

  DocumentCombo* combo_;
  QTreeView* tree_;
  QStandardItemModel* model_;
};

}  // namespace

BackstagePage* MakeFontsPage(const WindowParts& parts) { return new FontsPage(parts); }

}  // namespace veldomark::app
