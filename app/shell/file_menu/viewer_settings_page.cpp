#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

#include "app/model/workspace.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr Msg kUnits[] = {Msg("Défaut (approximativement 1 point)"), Msg("Millimètres"), Msg("Pouces")};

QSpinBox* MakeSpin(int least, int most) {
  auto* spin = new QSpinBox;
  spin->setRange(least, most);
  spin->setMaximumWidth(120);
  return spin;
}

/// A button that shows a colour and asks for another.
class ColorButton : public QPushButton {
 public:
  explicit ColorButton(std::function<void(QColor)> chosen) {
    setFixedSize(64, 24);
    connect(this, &QPushButton::clicked, this, [this, chosen = std::move(chosen)] {
      const QColor color = QColorDialog::getColor(color_, window());
      if (color.isValid()) chosen(color);
    });
  }
  void SetColor(QColor color) {
    color_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Button, color);
    setPalette(palette);
    setToolTip(color.name());
  }

 private:
  QColor color_;
};

/// How the pages are shown: the unit, the zoom step, the spaces between pages and the colours of borders and
/// selections.
class ViewerSettingsPage : public BackstagePage {
 public:
  explicit ViewerSettingsPage(const WindowParts& parts)
      : BackstagePage(Msg("Personnaliser l'afficheur PDF"), Msg("Paramétrez l'affichage des pages des documents")),
        parts_(parts) {
    units_ = new QComboBox;
    zoom_step_ = MakeSpin(1, 999);
    margins_h_ = MakeSpin(0, 200);
    margins_v_ = MakeSpin(0, 200);
    const auto colour = [this](QColor ViewerSettings::*member) {
      return new ColorButton([this, member](QColor color) { Change([&](Settings& s) { s.viewer.*member = color; }); });
    };
    pages_border_ = colour(&ViewerSettings::pages_border);
    highlight_brush_ = colour(&ViewerSettings::highlight_brush);
    highlight_border_ = colour(&ViewerSettings::highlight_border);

    auto* form = new QFormLayout;
    AddFormRow(*form, Msg("&Unité de mesure :"), units_);
    AddFormRow(*form, Msg("&Pas du zoom (%) :"), zoom_step_);
    AddFormRow(*form, Msg("Espace &horizontal entre les pages :"), margins_h_);
    AddFormRow(*form, Msg("Espace &vertical entre les pages :"), margins_v_);
    AddFormRow(*form, Msg("&Bordure des pages :"), pages_border_);
    AddFormRow(*form, Msg("&Fond de la sélection :"), highlight_brush_);
    AddFormRow(*form, Msg("Bordure de la &sélection :"), highlight_border_);
    Body().addLayout(form);
    Body().addStretch(1);
    AddButton(
        Msg("&Enregistrer"), [this] { Save(); }, [this] { return unsaved_; });
    AddButton(
        Msg("&Défaut"), [this] { RestoreDefaults(); }, [this] { return !AtDefaults(); });

    connect(units_, &QComboBox::activated, this,
            [this](int index) { Change([&](Settings& s) { s.ui.measures = static_cast<Unit>(index); }); });
    const auto number = [this](QSpinBox* spin, int ViewerSettings::*member) {
      connect(spin, &QSpinBox::valueChanged, this, [this, member](int value) {
        if (!filling_) Change([&](Settings& s) { s.viewer.*member = value; });
      });
    };
    number(zoom_step_, &ViewerSettings::zoom_step);
    number(margins_h_, &ViewerSettings::margins_h);
    number(margins_v_, &ViewerSettings::margins_v);
    OnRetranslate(this, [this] {
      units_->clear();
      for (const Msg& unit : kUnits) units_->addItem(unit.Text());
      Fill();
    });
    connect(&parts_.workspace.settings, &SettingsStore::Changed, this, [this] { Fill(); });
  }

 private:
  void Change(const std::function<void(Settings&)>& edit) {
    parts_.workspace.settings.Change(edit);
    unsaved_ = true;
    UpdateButtons();
  }

  void Fill() {
    filling_ = true;
    const Settings& settings = *parts_.workspace.settings;
    units_->setCurrentIndex(static_cast<int>(settings.ui.measures));
    zoom_step_->setValue(settings.viewer.zoom_step);
    margins_h_->setValue(settings.viewer.margins_h);
    margins_v_->setValue(settings.viewer.margins_v);
    pages_border_->SetColor(settings.viewer.pages_border);
    highlight_brush_->SetColor(settings.viewer.highlight_brush);
    highlight_border_->SetColor(settings.viewer.highlight_border);
    filling_ = false;
    UpdateButtons();
  }

  bool AtDefaults() const {
    const Settings& settings = *parts_.workspace.settings;
    const ViewerSettings defaults;
    return settings.ui.measures == Unit::kPoints && settings.viewer.zoom_step == defaults.zoom_step &&
           settings.viewer.margins_h == defaults.margins_h && settings.viewer.margins_v == defaults.margins_v &&
           settings.viewer.pages_border == defaults.pages_border &&
           settings.viewer.highlight_brush == defaults.highlight_brush &&
           settings.viewer.highlight_border == defaults.highlight_border;
  }

  /// One change, so that whatever follows the unit converts from the one in force before.
  void RestoreDefaults() {
    if (!ConfirmDefaults(parts_)) return;
    Change([](Settings& s) {
      const ViewerSettings defaults;
      s.ui.measures = Unit::kPoints;
      s.viewer.zoom_step = defaults.zoom_step;
      s.viewer.margins_h = defaults.margins_h;
      s.viewer.margins_v = defaults.margins_v;
      s.viewer.pages_border = defaults.pages_border;
      s.viewer.highlight_brush = defaults.highlight_brush;
      s.viewer.highlight_border = defaults.highlight_border;
    });
  }

  void Save() {
    unsaved_ = false;
    parts_.workspace.settings.Save(SettingsGroup::kViewer);
  }

  WindowParts parts_;
  QComboBox* units_;
  QSpinBox* zoom_step_;
  QSpinBox* margins_h_;
  QSpinBox* margins_v_;
  ColorButton* pages_border_;
  ColorButton* highlight_brush_;
  ColorButton* highlight_border_;
  bool filling_ = false;
  bool unsaved_ = false;
};

}  // namespace

BackstagePage* MakeViewerSettingsPage(const WindowParts& parts) { return new ViewerSettingsPage(parts); }

}  // namespace veldomark::app
