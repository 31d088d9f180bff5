/*
 * Runs two modal dialogs that settle which fonts to insert: a list of names to check, and a form
 * that describes one font. The form keeps a FontChoice as its state. An action of the user reads
 * the controls into it, lets ApplySwitchRules correct the switches and writes the result back, so
 * the controls show only combinations that the rules allow. OK is enabled only while that choice
 * is complete or, in the list, while at least one name is checked.
 */
#include "app/ui/dialogs/font_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <set>

#include "app/ui/dialogs/prompt_dialog.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/detail_list.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

/// In the order of FontKind.
constexpr Msg kFontFilters[] = {
    Msg("[TTF] Polices TrueType|*.ttf"),
    Msg("[OTF] Polices OpenType/TrueType et OpenType/CFF|*.otf"),
    Msg("[PFM] Polices Type1/PostScript|*.pfm"),
};

PromptHeader FontsHeader(const QString& message) {
  return {.icon = Icon("fonts"), .caption = Tr("Insertion de polices"), .message = message};
}

QString EmbedHint(const FontChoice& choice) {
  if (!choice.embed) return Tr("Le lecteur du document PDF doit également avoir la police installée sur son système.");
  return Tr("Le lecteur du document PDF n'a pas besoin de la police installée sur son système.") + '\n' +
         Tr("L'incorporation d'une police rend le fichier PDF plus volumineux.") + '\n' +
         Tr("L'incorporation de certaines polices n'est pas autorisée.");
}

QString SubsetHint(const FontChoice& choice) {
  if (!choice.all_characters) return Tr("Seuls, les caractères spécifiés sont utilisables dans le document PDF.");
  const QString hint = Tr("Tous les caractères de la police sont utilisables dans le document PDF.");
  if (!choice.embed) return hint;
  return hint + '\n' +
         Tr("L'incorporation de l'ensemble des caractères d'une police rend le fichier PDF plus volumineux.");
}

class FontSelectDialog : public PromptDialog {
 public:
  FontSelectDialog(QWidget* parent, Prompts& prompts, const QString& message, FontKind kind)
      : PromptDialog(parent, FontsHeader(message)), choice_{.kind = kind} {
    AddField({}, MakeRow({embed_, embed_info_, nullptr}));
    AddField({}, MakeRow({all_characters_, subset_info_, nullptr}));
    AddField({}, characters_);
    for (QWidget* source : std::initializer_list<QWidget*>{from_file_, installed_, file_}) AddField({}, source);
    installed_->setFontFilters(QFontComboBox::ScalableFonts);
    installed_->setEditable(false);
    installed_->setMaxVisibleItems(10);
    // No font is preselected, so installed_font stays empty until the user picks one.
    installed_->setCurrentIndex(-1);

    connect(file_->addAction(LoadIcon(Icon("open")), QLineEdit::TrailingPosition), &QAction::triggered, this,
            [&prompts, this] {
              const QStringList files =
                  prompts.AskFilesToOpen({.title = Tr("Sélection d'un fichier de police"),
                                          .filter = kFontFilters[static_cast<int>(choice_.kind)].Text()});
              // A cancelled prompt leaves the field as it was; setText raises textChanged, which
              // leads to Read.
              if (!files.isEmpty()) file_->setText(files.first());
            });
    // Unlike toggled, clicked comes only from the user, so the setChecked calls in Show do not
    // lead back into Read.
    for (QCheckBox* box : {embed_, all_characters_, from_file_})
      connect(box, &QCheckBox::clicked, this, &FontSelectDialog::Read);
    for (QLineEdit* edit : {characters_, file_}) connect(edit, &QLineEdit::textChanged, this, &FontSelectDialog::Read);
    connect(installed_, &QComboBox::activated, this, &FontSelectDialog::Read);
    // Runs after the fields are added, since setVisible(true) on a widget without a parent would
    // open it as a window of its own. The defaults of FontChoice already obey ApplySwitchRules for
    // each kind.
    Show();
  }

  const FontChoice& Choice() const { return choice_; }

 private:
  void Read() {
    // The values must follow the order of the fields in FontChoice; the kind has no control and is
    // carried over.
    choice_ = {choice_.kind,        embed_->isChecked(), all_characters_->isChecked(), from_file_->isChecked(),
               characters_->text(), file_->text(),       installed_->currentText()};
    choice_.ApplySwitchRules();
    Show();
  }

  void Show() {
    // Each switch is enabled only where ApplySwitchRules would not overwrite a click on it.
    const bool free = choice_.kind == FontKind::kTrueType;
    embed_->setChecked(choice_.embed);
    embed_->setEnabled(free);
    all_characters_->setChecked(choice_.all_characters);
    all_characters_->setEnabled(free && choice_.embed);
    from_file_->setChecked(choice_.from_file);
    from_file_->setEnabled(free && choice_.embed && !choice_.all_characters);
    characters_->setEnabled(!choice_.all_characters);
    installed_->setVisible(!choice_.from_file);
    file_->setVisible(choice_.from_file);
    embed_info_->setToolTip(EmbedHint(choice_));
    subset_info_->setToolTip(SubsetHint(choice_));
    ok_->setEnabled(choice_.IsComplete());
  }

  FontChoice choice_;
  QCheckBox* embed_ = new QCheckBox(Tr("Incorporer la police"));
  QCheckBox* all_characters_ = new QCheckBox(Tr("Tous les caractères"));
  QCheckBox* from_file_ = new QCheckBox(Tr("Depuis un fichier de police"));
  QWidget* embed_info_ = MakeIconView(Icon("information"), 16);
  QWidget* subset_info_ = MakeIconView(Icon("information"), 16);
  QLineEdit* characters_ = new QLineEdit;
  QLineEdit* file_ = new QLineEdit;
  QFontComboBox* installed_ = new QFontComboBox;
  // Runs once the base class has built the button row, and before the constructor body, whose Show
  // needs ok_.
  QPushButton* ok_ = AddOkCancel(Tr("&Insérer"));
};

}  // namespace

// The order matters, since each rule builds on the one before. A TrueType choice with embed just
// cleared, all_characters off and from_file on ends with all_characters on and from_file off, so
// an installed font is asked for. With embed on and all_characters off, from_file stays as the
// user set it.
void FontChoice::ApplySwitchRules() {
  if (kind != FontKind::kTrueType) embed = all_characters = true;
  if (!embed) all_characters = true;
  if (all_characters) from_file = embed;
}

bool FontChoice::IsComplete() const {
  // Only the source that from_file selects counts: text left in the hidden field does not complete
  // the choice.
  return (all_characters || !characters.isEmpty()) && !(from_file ? file : installed_font).isEmpty();
}

std::vector<int> ExecuteFontListDialog(QWidget* parent, const QString& message, const QStringList& names) {
  std::vector<DetailRow> rows;
  for (const QString& name : names) rows.push_back({.caption = name, .checked = false});
  std::set<int> checked;

  PromptDialog dialog(parent, FontsHeader(message));
  auto* list = new DetailList;
  list->setFrameShape(QFrame::StyledPanel);
  list->SetRows(rows);
  dialog.AddField({}, list, 1);
  QPushButton* ok = dialog.AddOkCancel(Tr("&Insérer"));
  ok->setEnabled(false);
  QObject::connect(list, &DetailList::RowCheckToggled, [&](int row, bool on) {
    // erase gives 0 for a row that is not in the set, so each signal flips the row. The set also
    // keeps the result in ascending order.
    if (!checked.erase(row)) checked.insert(row);
    rows[row].checked = on;
    list->SetRows(rows);
    ok->setEnabled(!checked.empty());
  });
  return dialog.Ask() ? std::vector(checked.begin(), checked.end()) : std::vector<int>();
}

std::optional<FontChoice> ExecuteFontSelectDialog(QWidget* parent, Prompts& prompts, const QString& message,
                                                  FontKind kind) {
  FontSelectDialog dialog(parent, prompts, message, kind);
  return dialog.Ask() ? std::optional(dialog.Choice()) : std::nullopt;
}

}  // namespace veldomark::app
