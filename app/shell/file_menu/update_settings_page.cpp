#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "app/model/formats/stored_password.h"
#include "app/model/workspace.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/action_table.h"

namespace veldomark::app {
namespace {

/// Whether updates are looked for at start, and the proxy they go through. The proxy's user name and password are
/// held enciphered, in memory as in the settings file.
class UpdateSettingsPage : public SettingsPage {
 public:
  explicit UpdateSettingsPage(const WindowParts& parts)
      : SettingsPage(parts, Msg("Gérer les mises à jour"),
                     Msg("Paramétrez et appliquez les mises à jour de PDF Veldomark"), {SettingsGroup::kUpdates}) {
    at_start_ = new QCheckBox;
    proxy_ = new QGroupBox;
    proxy_->setCheckable(true);
    name_ = new QLineEdit;
    port_ = MakeSpin(0, 65535, [](Settings& s, int port) { s.updates.proxy_port = port; });
    user_ = new QLineEdit;
    password_ = new QLineEdit;
    password_->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(proxy_);
    AddFormRow(*form, Msg("Nom du pro&xy :"), name_);
    AddFormRow(*form, Msg("&Port :"), port_);
    AddFormRow(*form, Msg("&Nom utilisateur :"), user_);
    AddFormRow(*form, Msg("M&ot de passe :"), password_);
    Body().addWidget(at_start_);
    Body().addWidget(proxy_);
    Body().addStretch(1);
    AddSaveAndDefaultButtons([this] { return !Current().updates.check && Current().updates.proxy_system; },
                             [](Settings& s) {
                               s.updates.check = false;
                               s.updates.proxy_system = true;
                             });
    AddButton(Msg("&Afficher historique"), [this] { parts_.actions.Run("AppUpdateHistory"); });
    // Only a drop-down of the two ways to look for an update.
    QPushButton* check = AddButton(Msg("&Vérifier disponibilité"), [] {});
    auto* ways = new QMenu(check);
    connect(ways, &QMenu::aboutToShow, ways, [this, ways] {
      ways->clear();
      parts_.actions.FillMenu(*ways, {"AppUpdateOnline", "AppUpdateOffline"});
    });
    check->setMenu(ways);

    connect(at_start_, &QCheckBox::toggled, this,
            [this](bool on) { Change([&](Settings& s) { s.updates.check = on; }); });
    connect(proxy_, &QGroupBox::toggled, this,
            [this](bool on) { Change([&](Settings& s) { s.updates.proxy_system = !on; }); });
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Change([&](Settings& s) { s.updates.proxy_name = text; }); });
    connect(user_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Change([&](Settings& s) { s.updates.proxy_user = Encipher(text); }); });
    connect(password_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Change([&](Settings& s) { s.updates.proxy_password = Encipher(text); }); });
    OnRetranslate(this, [this] {
      at_start_->setText(Tr("&Vérifier la disponibilité d'une mise à jour au démarrage de l'application"));
      proxy_->setTitle(Tr(" P&roxy personnalisé"));
    });
    connect(&parts_.workspace.settings, &SettingsStore::Changed, this, [this] { Fill(); });
    Fill();
  }

 private:
  QString Encipher(const QString& text) const { return EncryptStoredPassword(text, Current().password_key); }
  QString Decipher(const QString& stored) const {
    return stored.isEmpty() ? QString() : DecryptStoredPassword(stored, Current().password_key);
  }

  void Fill() {
    filling_ = true;
    const UpdateSettings& updates = Current().updates;
    at_start_->setChecked(updates.check);
    proxy_->setChecked(!updates.proxy_system);
    // The texts being typed stay as they are.
    if (!name_->hasFocus()) name_->setText(updates.proxy_name);
    port_->setValue(updates.proxy_port);
    if (!user_->hasFocus()) user_->setText(Decipher(updates.proxy_user));
    if (!password_->hasFocus()) password_->setText(Decipher(updates.proxy_password));
    filling_ = false;
    for (QWidget* child : proxy_->findChildren<QWidget*>()) child->setEnabled(proxy_->isChecked());
    UpdateButtons();
  }

  QCheckBox* at_start_;
  QGroupBox* proxy_;
  QLineEdit* name_;
  QSpinBox* port_;
  QLineEdit* user_;
  QLineEdit* password_;
};

}  // namespace

BackstagePage* MakeUpdateSettingsPage(const WindowParts& parts) { return new UpdateSettingsPage(parts); }

}  // namespace veldomark::app
