/*
 * Lets the user set the language, theme, window options and the blur over inactive windows.
 * Controls write through Change, while Fill goes the other way and copies the current settings
 * into the controls whenever the settings store reports a change. The check boxes are driven by
 * the kOptions table, so their creation, display, reset and default test all loop over the same
 * entries. Fill sets filling_ for as long as it moves the controls.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>

#include "app/model/util/system.h"
#include "app/model/workspace.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

/// In the order of Language.
constexpr Msg kLanguages[] = {Msg("[Système]"), Msg("Allemand"), Msg("Anglais"),  Msg("Espagnol"),
                              Msg("Français"),  Msg("Italien"),  Msg("Portugais")};

// Ties a caption to one bool, either in the interface settings or in the dashboard settings. One
// of the two member pointers must be set; if both are, ui wins.
struct Option {
  Msg caption;
  bool InterfaceSettings::*ui = nullptr;
  bool DashboardSettings::*dashboard = nullptr;
};

// The order here is the order of the check boxes on the page, and Fill matches both by index. An
// entry for the dashboard passes nullptr for ui first.
const Option kOptions[] = {
    {Msg("&Mémoriser la position et la taille de la fenêtre principale"), &InterfaceSettings::save_form_size},
    {Msg("Masquer automatiquement les &onglets inutiles du tableau de bord"), nullptr, &DashboardSettings::automatic},
    {Msg("Afficher la &capture de l'afficheur lors du survol de l'onglet d'un document"),
     &InterfaceSettings::capture_hint},
    {Msg("Afficher la position de la &souris dans la page courante (barre de statut)"),
     &InterfaceSettings::show_mouse_pos},
    {Msg("Appliquer la vue &initiale définie dans le document lors de son ouverture"),
     &InterfaceSettings::apply_initial_view},
};

// Returns a reference so that one function serves for reading and writing. An entry with neither
// pointer set would dereference a null member pointer.
bool& OptionIn(Settings& settings, const Option& option) {
  return option.ui ? settings.ui.*option.ui : settings.dashboard.*option.dashboard;
}

/// The language, the theme, the window's behaviour and the veil over the window behind a dialog.
class InterfaceSettingsPage : public SettingsPage {
 public:
  explicit InterfaceSettingsPage(const WindowParts& parts)
      : SettingsPage(parts, Msg("Personnaliser l'interface"),
                     Msg("Adaptez l'interface de PDF Veldomark selon vos besoins et vos envies"),
                     {SettingsGroup::kLanguage, SettingsGroup::kInterface}) {
    language_ = new QComboBox;
    theme_ = new QComboBox;
    auto* form = new QFormLayout;
    AddFormRow(*form, Msg("&Langue :"), language_);
    AddFormRow(*form, Msg("&Thème :"), theme_);
    Body().addLayout(form);
    for (const Option& option : kOptions) {
      auto* check = new QCheckBox;
      OnRetranslate(check, [check, caption = option.caption] { check->setText(caption.Text()); });
      // Capturing the option by reference is valid because it is an element of the static table,
      // not a local copy. The inner lambda then flips just that one setting.
      connect(check, &QCheckBox::toggled, this,
              [this, &option](bool on) { Change([&](Settings& s) { OptionIn(s, option) = on; }); });
      Body().addWidget(check);
      options_.push_back(check);
    }
    veil_ = new QGroupBox;
    // The group's own check box stands for inactive_form; while it is off, Qt disables the two
    // spin boxes inside.
    veil_->setCheckable(true);
    blur_ = MakeSpin(0, 20, [](Settings& s, int value) { s.ui.inactive_form_blur = value; });
    // Alpha covers the full range of an 8-bit channel, 0 for fully clear to 255 for opaque.
    alpha_ = MakeSpin(0, 255, [](Settings& s, int value) { s.ui.inactive_form_color_alpha = value; });
    auto* veil_form = new QFormLayout(veil_);
    AddFormRow(*veil_form, Msg("&Niveau de flou :"), blur_);
    AddFormRow(*veil_form, Msg("T&ransparence :"), alpha_);
    Body().addWidget(veil_);
    Body().addStretch(1);
    // The message itself matters little: opening a dialog makes this window inactive, so the
    // current effect shows behind it.
    AddButton(Msg("&Visualiser"), [this] {
      parts_.workspace.prompts.Tell(Severity::kConfirmation,
                                    Tr("Visualisation de l'effet appliqué aux fenêtres inactives ..."));
    });
    AddSaveAndDefaultButtons([this] { return AtDefaults(); },
                             [](Settings& s) {
                               // A freshly constructed object supplies the default theme, blur and
                               // alpha, so those values are not repeated here.
                               const InterfaceSettings defaults;
                               s.ui.language = Language::kSystem;
                               s.ui.theme_name = defaults.theme_name;
                               // The options are switched on outright, whatever their initializers
                               // say, and AtDefaults likewise expects them to be on. A new entry
                               // in the table is covered by both without further code.
                               for (const Option& option : kOptions) OptionIn(s, option) = true;
                               s.ui.inactive_form = true;
                               s.ui.inactive_form_blur = defaults.inactive_form_blur;
                               s.ui.inactive_form_color_alpha = defaults.inactive_form_color_alpha;
                             });

    connect(language_, &QComboBox::activated, this,
            [this](int index) { Change([&](Settings& s) { s.ui.language = static_cast<Language>(index); }); });
    connect(theme_, &QComboBox::activated, this, [this](int index) {
      const QString name = theme_->itemText(index);
      // A theme that cannot be applied changes nothing.
      if (Theme::Instance().Names().contains(name)) Change([&](Settings& s) { s.ui.theme_name = name; });
    });
    connect(veil_, &QGroupBox::toggled, this,
            [this](bool on) { Change([&](Settings& s) { s.ui.inactive_form = on; }); });
    // The language names are translated when they are added, so Fill has to rebuild that list too,
    // not just the title.
    OnRetranslate(this, [this] {
      veil_->setTitle(Tr("&Flouter les fenêtres inactives "));
      Fill();
    });
    connect(&parts_.workspace.settings, &SettingsStore::Changed, this, [this] { Fill(); });
  }

 private:
  void Fill() {
    filling_ = true;
    const Settings& settings = Current();
    // Both lists are emptied and built again, which loses the current row; the selection is
    // therefore restored from the settings after the rows are in.
    language_->clear();
    for (const Msg& language : kLanguages) language_->addItem(language.Text());
    // The stored language is used directly as a row number, and a chosen row is cast back in the
    // same way, so kLanguages must gain a row wherever Language gains a value.
    language_->setCurrentIndex(static_cast<int>(settings.ui.language));
    theme_->clear();
    theme_->addItems(Theme::Instance().Names());
    // A stored name that is not among the themes matches no row, and the first one stays selected.
    theme_->setCurrentText(settings.ui.theme_name);
    // OptionIn needs settings it could change, while Current gives a const view, so a local copy
    // is read instead. The same holds in AtDefaults.
    Settings copy = settings;
    for (int index = 0; index < std::ssize(options_); ++index)
      options_[index]->setChecked(OptionIn(copy, kOptions[index]));
    veil_->setChecked(settings.ui.inactive_form);
    blur_->setValue(settings.ui.inactive_form_blur);
    alpha_->setValue(settings.ui.inactive_form_color_alpha);
    filling_ = false;
    UpdateButtons();
  }

  // One difference is enough to make this false. With the other values at their defaults, a single
  // option switched off, or a blur one step from its default, already counts as changed.
  bool AtDefaults() const {
    const Settings& settings = Current();
    const InterfaceSettings defaults;
    const Language system = ResolveLanguage(Language::kSystem, GetUILanguageCode());
    Settings copy = settings;
    return settings.ui.language == system && settings.ui.theme_name == defaults.theme_name &&
           std::ranges::all_of(kOptions, [&](const Option& option) { return OptionIn(copy, option); }) &&
           settings.ui.inactive_form && settings.ui.inactive_form_blur == defaults.inactive_form_blur &&
           settings.ui.inactive_form_color_alpha == defaults.inactive_form_color_alpha;
  }

  QComboBox* language_;
  QComboBox* theme_;
  // Runs parallel to kOptions: box 2 shows the state of entry 2.
  std::vector<QCheckBox*> options_;
  QGroupBox* veil_;
  QSpinBox* blur_;
  QSpinBox* alpha_;
};

}  // namespace

BackstagePage* MakeInterfaceSettingsPage(const WindowParts& parts) { return new InterfaceSettingsPage(parts); }

}  // namespace veldomark::app
