/*
 * Lets the user edit the protection of a document: level, passwords, permissions and templates of
 * these settings. The form works on its own copy, settings_, and Edit writes it back when the
 * dialog is accepted. Show loads settings into the controls, and UpdateControls brings the
 * controls in line after each change of level or permission. While either of them changes
 * controls, showing_ keeps the signal handlers from treating it as user input. The passwords are
 * the exception: they live in the edit fields and are copied into settings_ when they are needed.
 */
#include "app/tools/protect/encrypt_form.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/model/util/files.h"
#include "app/model/workspace.h"
#include "app/tools/protect/security_template.h"
#include "app/ui/dialogs/prompt_dialog.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

// Indexed by the level's number, as are the radio buttons, so the order must follow the
// enumeration.
constexpr Msg kLevelCaptions[] = {
    Msg("A&ucun"),
    Msg("&Bas (40 bits RC4 - Adobe Acrobat 3.x et 4.x)"),
    Msg("M&oyen (128 bits RC4 - Adobe Acrobat 5.0 et +)"),
    Msg("Mo&yen (128 bits AES - Adobe Acrobat 7.0 et +)"),
    Msg("&Haut (256 bits AES - Adobe Acrobat 9.0 et +)"),
    Msg("Hau&t (256 bits AES - Adobe Acrobat X et +)"),
};

/// What the user is told of a weak level.
QString WeaknessNote(EncryptionLevel level) {
  // Other levels get an empty text, which leaves the button's tooltip and the note below the
  // buttons blank.
  if (!IsWeak(level)) return {};
  return level == EncryptionLevel::kAes256
             ? Tr("Faible : cette révision abandonnée de l'AES 256 bits laisse essayer les mots de passe bien plus "
                  "vite. Préférez la révision d'Adobe Acrobat X et +.")
             : Tr("Faible : le chiffrement RC4 ne protège plus le contenu du document. Préférez l'AES.");
}

// The texts refer to one another by the number in brackets, so a change in numbering has to be
// carried through both tables.
struct PermissionText {
  Permission permission;
  Msg title;
  Msg detail;
};
constexpr PermissionText kStandard[] = {
    {Permission::kPrint, Msg("[1] Impression du document"),
     Msg("Impression en basse résolution (<150dpi) si l'option 8 n'est pas cochée")},
    {Permission::kCopy, Msg("[2] Copie ou extraction de contenu"),
     Msg("Copie ou extraction d'objets (textes, graphiques, polices, ...) par des opérations autres que celles "
         "contrôlées par l'option 6")},
    {Permission::kChange, Msg("[3] Modification du contenu"),
     Msg("Edition du contenu par des opérations autres que celles contrôlées par les options 4, 5 et 7")},
    {Permission::kAddNotes, Msg("[4] Edition de commentaires et remplissage de champs"),
     Msg("Si l'option 3 est cochée, création ou modification de champs de formulaire (y compris les signatures)")},
};
// Shown under a heading of their own. Together the two tables must cover each permission once,
// because UpdateControls goes through all the list items without a null check.
constexpr PermissionText kExtended[] = {
    {Permission::kFillFields, Msg("[5] Remplissage de champs de formulaire"),
     Msg("Remplissage des champs de formulaire (y compris les signatures) même si l'option 4 n'est pas cochée")},
    {Permission::kAccessibility, Msg("[6] Accessibilité du contenu"),
     Msg("Active l'extraction d'objets (pages, textes, ...) par un logiciel de lecture d'écran pour les utilisateurs "
         "avec une déficience visuelle")},
    {Permission::kAssemble, Msg("[7] Assemblage du document"),
     Msg("Insertion, rotation ou suppression de pages et création de signets ou de miniatures, même si l'option 3 "
         "n'est pas cochée")},
    {Permission::kFullPrint, Msg("[8] Impression haute résolution"),
     Msg("Impression du document à une résolution permettant une copie numérique fidèle du contenu PDF")},
};

QString TemplateFilter() { return Tr("[WOXS] Modèles de sécurités (*.woxs)|*.woxs"); }

}  // namespace

TEncryptForm::TEncryptForm(Workspace& workspace, QWidget* parent) : QDialog(parent), workspace_(workspace) {
  setWindowTitle(Tr("Protections"));
  // The builders run in the order in which the sections appear, from top to bottom. The controls
  // must all exist before Show is called.
  auto* layout = new QVBoxLayout(this);
  BuildLevels(*layout);
  BuildPasswords(*layout);
  BuildPermissions(*layout);
  BuildButtons(*layout);
  resize(640, 720);
}

void TEncryptForm::BuildLevels(QLayout& layout) {
  auto* box = new QGroupBox(Tr("Niveau de chiffrement"));
  auto* inner = new QVBoxLayout(box);
  for (int level = 0; level < std::ssize(levels_); ++level) {
    levels_[level] = new QRadioButton(kLevelCaptions[level].Text());
    levels_[level]->setToolTip(WeaknessNote(static_cast<EncryptionLevel>(level)));
    inner->addWidget(levels_[level]);
    connect(levels_[level], &QRadioButton::toggled, this, [this, level](bool on) {
      // Changing the level sends two signals, one from the button that goes off and one from the
      // button that comes on. The second one carries the new level.
      if (!on || showing_) return;
      settings_.level = static_cast<EncryptionLevel>(level);
      if (settings_.level == EncryptionLevel::kNone) {
        // Without encryption there is nothing for a password to open. Clearing the fields is
        // enough, because Edit and the template functions read the passwords from there.
        user_password_->clear();
        owner_password_->clear();
      }
      UpdateControls();
    });
  }
  // Repeats the tooltip's text for the chosen level, so that it is seen without pointing at the
  // button. UpdateControls hides it for the other levels.
  level_note_ = new QLabel;
  level_note_->setObjectName("weakness");
  level_note_->setWordWrap(true);
  inner->addWidget(level_note_);
  layout.addWidget(box);
}

void TEncryptForm::BuildPasswords(QLayout& layout) {
  auto* box = new QGroupBox(Tr("Mots de passe"));
  auto* inner = new QVBoxLayout(box);
  // The widgets are handed back through references to the member pointers, so that one function
  // can build both rows.
  const auto add = [&](const QString& caption, QLineEdit*& edit, QLabel*& opened, const QString& opened_hint,
                       QLabel*& label) {
    label = new QLabel(caption);
    edit = MakePasswordEdit();
    // The buddy makes the shortcut letter of the caption move the focus to the field.
    label->setBuddy(edit);
    opened = new QLabel;
    opened->setPixmap(LoadIcon(Icon("user-password")).pixmap(16, 16));
    opened->setToolTip(opened_hint);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(opened);
    inner->addWidget(label);
    inner->addLayout(row);
  };
  add(Tr("Utilisateur (ou&verture du document) :"), user_password_, opened_with_user_,
      Tr("Document ouvert avec le mot de passe \"Utilisateur\""), password_labels_[0]);
  add(Tr("Propriétaire (mo&dification des autorisations et accès aux fonctionnalités verrouillées) :"), owner_password_,
      opened_with_owner_, Tr("Document ouvert avec le mot de passe \"Propriétaire\""), password_labels_[1]);
  layout.addWidget(box);
}

void TEncryptForm::BuildPermissions(QLayout& layout) {
  permissions_ = new QListWidget;
  permissions_->setWordWrap(true);
  const auto header = [&](const QString& caption) {
    auto* item = new QListWidgetItem(caption, permissions_);
    // A heading has no check box and cannot be selected.
    item->setFlags(Qt::ItemIsEnabled);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
  };
  const auto add = [&](const PermissionText& text) {
    auto* item = new QListWidgetItem(text.title.Text() + '\n' + text.detail.Text(), permissions_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Items are stored by permission number, not by position in the list, where the headings also
    // take up rows. The change handler turns the index back into a permission.
    items_[static_cast<int>(text.permission)] = item;
  };
  header(Tr("Autorisations standards"));
  for (const PermissionText& text : kStandard) add(text);
  header(Tr("Autorisations étendues (128 bits)"));
  for (const PermissionText& text : kExtended) add(text);
  // Connected after the items are added, so filling the list does not call the handler.
  connect(permissions_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // The signal is also sent for changes of check state and flags made by the code. Without this
    // test, UpdateControls would call itself through the handler.
    if (showing_) return;
    const auto found = std::ranges::find(items_, item);
    // Headings are not among the stored items, so a change to one ends here.
    if (found == items_.end()) return;
    settings_.Toggle(static_cast<Permission>(found - items_.begin()), item->checkState() == Qt::Checked);
    // One permission can affect what is allowed or editable for others, so all the items are
    // refreshed and not just the one clicked.
    UpdateControls();
  });
  layout.addWidget(permissions_);
}

void TEncryptForm::BuildButtons(QLayout& layout) {
  auto* buttons = new QDialogButtonBox;
  QPushButton* apply = buttons->addButton(Tr("&Appliquer"), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
  QPushButton* reset = buttons->addButton(Tr("Défau&t"), QDialogButtonBox::ResetRole);
  QPushButton* templates = buttons->addButton(Tr("Modè&les"), QDialogButtonBox::ActionRole);
  auto* menu = new QMenu(templates);
  menu->addAction(Tr("&Charger un modèle de préférences"), this, [this] { LoadTemplate(); });
  menu->addAction(Tr("&Sauver les paramètres comme modèle"), this, [this] { SaveTemplate(); });
  templates->setMenu(menu);
  // Push buttons in a dialog become the default when they get the focus. Switching that off keeps
  // the Enter key on the Apply button.
  for (QPushButton* other : {cancel, reset, templates}) other->setAutoDefault(false);
  apply->setDefault(true);
  apply->setFocus();
  connect(reset, &QPushButton::clicked, this, [this] { ResetToDefault(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout.addWidget(buttons);
}

bool TEncryptForm::Edit(SecuritySettings& settings) {
  Show(settings);
  // After a cancel the caller's settings are untouched, although the form's own copy may have
  // changed.
  if (exec() != Accepted) return false;
  // Typing in a password field does not update settings_, so the text is fetched before the copy
  // is handed over.
  settings_.user_password = user_password_->text();
  settings_.owner_password = owner_password_->text();
  settings = settings_;
  return true;
}

void TEncryptForm::Show(const SecuritySettings& settings) {
  settings_ = settings;
  // Checking a button would otherwise run its handler, which can clear the password fields and
  // calls UpdateControls too early, with half of the form still to be filled.
  showing_ = true;
  // The level must be a valid index into the radio buttons.
  levels_[static_cast<int>(settings_.level)]->setChecked(true);
  user_password_->setText(settings_.user_password);
  owner_password_->setText(settings_.owner_password);
  opened_with_user_->setVisible(settings_.opened_with_user);
  opened_with_owner_->setVisible(settings_.opened_with_owner);
  showing_ = false;
  // Called after showing_ is reset, because UpdateControls sets and resets the flag itself. It is
  // a plain flag, not a counter, so nested use would release it too soon.
  UpdateControls();
}

void TEncryptForm::UpdateControls() {
  // Normalizing comes first, so that the controls show the settings as adjusted and not as they
  // were just entered.
  settings_.Normalize();
  showing_ = true;
  level_note_->setText(WeaknessNote(settings_.level));
  level_note_->setVisible(IsWeak(settings_.level));
  // The labels are switched along with their fields, so that a whole row looks enabled or
  // disabled.
  const bool passwords = settings_.PasswordsEditable();
  for (QWidget* widget : {static_cast<QWidget*>(user_password_), static_cast<QWidget*>(owner_password_),
                          static_cast<QWidget*>(password_labels_[0]), static_cast<QWidget*>(password_labels_[1])}) {
    widget->setEnabled(passwords);
  }
  for (int i = 0; i < kPermissionCount; ++i) {
    const auto permission = static_cast<Permission>(i);
    items_[i]->setCheckState(settings_.Allows(permission) ? Qt::Checked : Qt::Unchecked);
    // A permission that cannot be edited keeps its check box, so its state can still be read, but
    // the item is greyed out.
    const Qt::ItemFlags flags =
        Qt::ItemIsUserCheckable | (settings_.Editable(permission) ? Qt::ItemIsEnabled : Qt::NoItemFlags);
    items_[i]->setFlags(flags);
  }
  showing_ = false;
}

void TEncryptForm::ResetToDefault() {
  if (!workspace_.prompts.Confirm(
          Tr("Désirez-vous remplacer les paramètres actuels par les paramètres par défaut ?"))) {
    return;
  }
  // Both passwords are replaced as well, since Show fills the fields from these defaults.
  SecuritySettings defaults;
  // These two flags tell how the document was opened, which a change of preferences does not
  // alter, so they are carried over.
  defaults.opened_with_user = settings_.opened_with_user;
  defaults.opened_with_owner = settings_.opened_with_owner;
  Show(defaults);
}

void TEncryptForm::LoadTemplate() {
  const QStringList chosen = workspace_.prompts.AskFilesToOpen({
      .title = Tr("Charger un modèle de sécurités"),
      .filter = TemplateFilter(),
      .folder = workspace_.settings.LastFolder(FolderPurpose::kTemplates),
  });
  if (chosen.isEmpty()) return;
  const QString name = QFileInfo(chosen.first()).fileName();
  // Load is given the current settings, so what was typed in the password fields is brought in
  // first. The form itself does not change if the loading then fails.
  settings_.user_password = user_password_->text();
  settings_.owner_password = owner_password_->text();
  const auto bytes = ReadFileBytes(chosen.first());
  // A file that cannot be read and one that cannot be understood both give an empty result, and
  // the user gets the same message for either.
  const auto loaded =
      bytes ? SecurityTemplate::Load(*bytes, workspace_.settings->password_key, settings_) : std::nullopt;
  if (!loaded) {
    workspace_.prompts.Tell(Severity::kError,
                            Tr("Erreur rencontrée lors de la lecture du modèle de sécurités \"%s\" ...", name));
    return;
  }
  // The template replaces the form's contents but is not applied to the document: that still takes
  // the Apply button, and Cancel drops it.
  Show(*loaded);
  workspace_.prompts.Tell(Severity::kInformation, Tr("Chargement du modèle de sécurités \"%s\" effectué !", name));
}

void TEncryptForm::SaveTemplate() {
  const auto chosen = workspace_.prompts.AskFileToSave({
      .title = Tr("Enregistrer les sécurités sous"),
      .filter = TemplateFilter(),
      .folder = workspace_.settings.LastFolder(FolderPurpose::kTemplates),
      .file_name = Tr("NouveauModèle") + ".woxs",
  });
  // Leaving the file dialog without a name ends the command before anything is changed.
  if (!chosen) return;
  const QString name = QFileInfo(*chosen).fileName();
  // The fields are copied first so that the template holds the passwords as they are on screen,
  // even if the form has not been accepted.
  settings_.user_password = user_password_->text();
  settings_.owner_password = owner_password_->text();
  if (!WriteFileBytes(*chosen, SecurityTemplate::Save(settings_, workspace_.settings->password_key))) {
    workspace_.prompts.Tell(Severity::kError,
                            Tr("Erreur rencontrée lors de la sauvegarde du modèle de sécurités \"%s\" ...", name));
    return;
  }
  // The folder is remembered after a successful write, so a place that could not be written to is
  // not offered next time.
  workspace_.settings.SetLastFolder(FolderPurpose::kTemplates, QFileInfo(*chosen).absolutePath());
  workspace_.prompts.Tell(Severity::kInformation, Tr("Sauvegarde du modèle de sécurités \"%s\" effectuée !", name));
}

}  // namespace veldomark::app
