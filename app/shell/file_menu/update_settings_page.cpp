#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include "app/model/formats/stored_password.h"
#include "app/model/workspace.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

/// Whether updates are looked for at start, and the proxy they go through. The proxy's user name and password are
/// held enciphered, in memory as in the settings file.
class UpdateSettingsPage : public BackstagePage {
 public:
  explicit UpdateSettingsPage(const WindowParts& parts)
      : BackstagePage(Msg("Gérer les mises à jour"), Msg("Paramétrez et appliquez les mises à jour de PDF Veldomark")),
        parts_(parts) {
    at_start_ = new QCheckBox;
    proxy_ = new QGroupBox;
    proxy_->setCheckable(true);
    name_ = new QLineEdit;
    port_ = new QSpinBox;
    port_->setRange(0, 65535);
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
    AddButton(
        Msg("&Enregistrer"), [this] { Save(); }, [this] { return unsaved_; });
    AddButton(
        Msg("&Défaut"), [this] { RestoreDefaults(); },
        [this] {
          return parts_.workspace.settings->updates.check || !parts_.workspace.settings->updates.proxy_system;
        });

    connect(at_start_, &QCheckBox::toggled, this,
            [this](bool on) { Change([&](UpdateSettings& u) { u.check = on; }); });
    connect(proxy_, &QGroupBox::toggled, this,
            [this](bool on) { Change([&](UpdateSettings& u) { u.proxy_system = !on; }); });
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Change([&](UpdateSettings& u) { u.proxy_name = text; }); });
    connect(port_, &QSpinBox::valueChanged, this,
            [this](int port) { Change([&](UpdateSettings& u) { u.proxy_port = port; }); });
    connect(user_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Change([&](UpdateSettings& u) { u.proxy_user = Encipher(text); }); });
    connect(password_, &QLineEdit::textEdited, this,
            [this](const QString& text) { Change([&](UpdateSettings& u) { u.proxy_password = Encipher(text); }); });
    OnRetranslate(this, [this] {
      at_start_->setText(Tr("&Vérifier la disponibilité d'une mise à jour au démarrage de l'application"));
      proxy_->setTitle(Tr(" P&roxy personnalisé"));
    });
    Fill();
  }

 private:
  QString Encipher(const QString& text) const {
    return EncryptStoredPassword(text, parts_.workspace.settings->password_key);
  }
  QString Decipher(const QString& stored) const {
    return stored.isEmpty() ? QString() : DecryptStoredPassword(stored, parts_.workspace.settings->password_key);
  }

  void Change(const std::function<void(UpdateSettings&)>& edit) {
    if (filling_) return;
    parts_.workspace.settings.Change([&](Settings& s) { edit(s.updates); });
    unsaved_ = true;
    UpdateState();
  }

  void Fill() {
    filling_ = true;
    const UpdateSettings& updates = parts_.workspace.settings->updates;
    at_start_->setChecked(updates.check);
    proxy_->setChecked(!updates.proxy_system);
    name_->setText(updates.proxy_name);
    port_->setValue(updates.proxy_port);
    user_->setText(Decipher(updates.proxy_user));
    password_->setText(Decipher(updates.proxy_password));
    filling_ = false;
    UpdateState();
  }

  void UpdateState() {
    for (QWidget* child : proxy_->findChildren<QWidget*>()) child->setEnabled(proxy_->isChecked());
    UpdateButtons();
  }

  void RestoreDefaults() {
    if (!ConfirmDefaults(parts_)) return;
    parts_.workspace.settings.Change([](Settings& s) {
      s.updates.check = false;
      s.updates.proxy_system = true;
    });
    Fill();
    unsaved_ = true;
    UpdateButtons();
  }

  void Save() {
    unsaved_ = false;
    parts_.workspace.settings.Change([](Settings& s) { s.updates.proxy_unicode = true; });
    parts_.workspace.settings.Save(SettingsGroup::kUpdates);
  }

  WindowParts parts_;
  QCheckBox* at_start_;
  QGroupBox* proxy_;
  QLineEdit* name_;
  QSpinBox* port_;
  QLineEdit* user_;
  QLineEdit* password_;
  bool filling_ = false;
  bool unsaved_ = false;
};

}  // namespace

BackstagePage* MakeUpdateSettingsPage(const WindowParts& parts) { return new UpdateSettingsPage(parts); }

}  // namespace veldomark::app
