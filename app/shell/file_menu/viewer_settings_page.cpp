#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "app/model/workspace.h"
#include "app/shell/file_menu/settings_pages.h"
#include "app/ui/widgets/color_swatch_button.h"

namespace veldomark::app {
namespace {

constexpr Msg kUnits[] = {Msg("Défaut (approximativement 1 point)"), Msg("Millimètres"), Msg("Pouces")};

/// A button that shows a colour, with its name as the tip, and asks for another.
class ColorButton : public ColorSwatchButton {
  static constexpr QSize kSwatch{48, 14};

 public:
  explicit ColorButton(std::function<void(QColor)> chosen) : ColorSwatchButton(kSwatch) {
    setFixedSize(64, 24);
    setIconSize(kSwatch);
    connect(this, &QPushButton::clicked, this, [this, chosen = std::move(chosen)] {
      const QColor color = QColorDialog::getColor(Color(), window());
      if (color.isValid()) chosen(color);
    });
  }
  void ShowColor(const QColor& color) {
    SetColor(color);
    setToolTip(color.name());
  }
};

/// How the pages are shown: the unit, the zoom step, the spaces between pages and the colours of borders and
/// selections.
class ViewerSettingsPage : public SettingsPage {
 public:
  explicit ViewerSettingsPage(const WindowParts& parts)
      : SettingsPage(parts, Msg("Personnaliser l'afficheur PDF"), Msg("Paramétrez l'affichage des pages des documents"),
                     {SettingsGroup::kViewer}) {
    units_ = new QComboBox;
    zoom_step_ = MakeSpin(1, 999, [](Settings& s, int value) { s.viewer.zoom_step = value; });
    margins_h_ = MakeSpin(0, 200, [](Settings& s, int value) { s.viewer.margins_h = value; });
    margins_v_ = MakeSpin(0, 200, [](Settings& s, int value) { s.viewer.margins_v = value; });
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
    // One change for all, so that whatever follows the unit converts from the one in force before.
    AddSaveAndDefaultButtons([this] { return AtDefaults(); },
                             [](Settings& s) {
                               s.ui.measures = Unit::kPoints;
                               const ViewerSettings defaults;
                               s.viewer.zoom_step = defaults.zoom_step;
                               s.viewer.margins_h = defaults.margins_h;
                               s.viewer.margins_v = defaults.margins_v;
                               s.viewer.pages_border = defaults.pages_border;
                               s.viewer.highlight_brush = defaults.highlight_brush;
                               s.viewer.highlight_border = defaults.highlight_border;
                             });

    connect(units_, &QComboBox::activated, this,
            [this](int index) { Change([&](Settings& s) { s.ui.measures = static_cast<Unit>(index); }); });
    OnRetranslate(this, [this] {
      filling_ = true;
      units_->clear();
      for (const Msg& unit : kUnits) units_->addItem(unit.Text());
      Fill();
    });
    connect(&parts_.workspace.settings, &SettingsStore::Changed, this, [this] { Fill(); });
  }

 private:
  void Fill() {
    filling_ = true;
    const Settings& settings = Current();
    units_->setCurrentIndex(static_cast<int>(settings.ui.measures));
    zoom_step_->setValue(settings.viewer.zoom_step);
    margins_h_->setValue(settings.viewer.margins_h);
    margins_v_->setValue(settings.viewer.margins_v);
    pages_border_->ShowColor(settings.viewer.pages_border);
    highlight_brush_->ShowColor(settings.viewer.highlight_brush);
    highlight_border_->ShowColor(settings.viewer.highlight_border);
    filling_ = false;
    UpdateButtons();
  }

  bool AtDefaults() const {
    const ViewerSettings& viewer = Current().viewer;
    const ViewerSettings defaults;
    return Current().ui.measures == Unit::kPoints && viewer.zoom_step == defaults.zoom_step &&
           viewer.margins_h == defaults.margins_h && viewer.margins_v == defaults.margins_v &&
           viewer.pages_border == defaults.pages_border && viewer.highlight_brush == defaults.highlight_brush &&
           viewer.highlight_border == defaults.highlight_border;
  }

  QComboBox* units_;
  QSpinBox* zoom_step_;
  QSpinBox* margins_h_;
  QSpinBox* margins_v_;
  ColorButton* pages_border_;
  ColorButton* highlight_brush_;
  ColorButton* highlight_border_;
};

}  // namespace

BackstagePage* MakeViewerSettingsPage(const WindowParts& parts) { return new ViewerSettingsPage(parts); }

}  // namespace veldomark::app
