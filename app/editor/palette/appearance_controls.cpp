#include "app/editor/palette/appearance_controls.h"

#include <QActionGroup>
#include <QMenu>
#include <array>

#include "app/editing/properties/dash_text.h"
#include "app/editor/editor_surface.h"
#include "app/editor/pickers/border_pickers.h"
#include "app/editor/pickers/text_pickers.h"
#include "app/model/commands/convert.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/ui/icons.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

struct ButtonText {
  Icon icon;
  Msg caption;
  Msg hint;
};

ButtonText TextOf(AppearanceButton which) {
  switch (which) {
    case AppearanceButton::kTextColor:
      return {Icon("palette-text-color"), Msg("Couleur texte"), Msg("Couleur du texte")};
    case AppearanceButton::kBorderColor:
      return {Icon("palette-border-color"), Msg("Couleur bordure"), Msg("Couleur de la bordure")};
    case AppearanceButton::kBackColor:
      return {Icon("palette-back-color"), Msg("Couleur fond"), Msg("Couleur du fond")};
    case AppearanceButton::kFill:
      return {Icon("palette-fill"), Msg("Remplissage"), Msg("Remplissage de l'objet")};
    case AppearanceButton::kAlign:
      return {Icon("align-left"), Msg("Aligner le contenu"), Msg("Aligner le contenu")};
    case AppearanceButton::kBorderWidth:
      return {Icon("palette-border-width"), Msg("Largeur bordure"), Msg("Largeur de la bordure")};
    case AppearanceButton::kBorderStyle:
      return {Icon("palette-border-style"), Msg("Style bordure"), Msg("Style de la bordure")};
    case AppearanceButton::kFont:
      return {Icon("fonts"), Msg("Police texte"), Msg("Police de texte")};
    case AppearanceButton::kTextSize:
      return {Icon("palette-text-size"), Msg("Taille texte"), Msg("Taille de texte")};
    case AppearanceButton::kStyle:
      return {Icon("palette-style"), Msg("Style"), Msg("Style de l'objet")};
    case AppearanceButton::kChoice:
      return {Icon("palette-choice"), Msg("Choix"), Msg("Liste de choix de l'objet")};
  }
  return {};
}

struct GalleryEntry {
  Msg caption;
  Msg hint;
  Icon icon;
};
constexpr std::array<GalleryEntry, 4> kFillEntries{{
    {Msg("Bordure"), Msg("Bordure uniquement"), Icon("palette-border-color")},
    {Msg("Fond"), Msg("Fond uniquement"), Icon("palette-back-color")},
    {Msg("Bordure et Fond"), Msg("Bordure et Fond"), Icon("palette-fill")},
    {Msg("Sans bordure Sans Fond"), Msg("Sans bordure Sans Fond"), Icon("palette-no-fill")},
}};
constexpr std::array<GalleryEntry, 3> kAlignEntries{{
    {Msg("Contenu à gauche"), Msg("Aligner le contenu à gauche"), Icon("align-left")},
    {Msg("Contenu centré"), Msg("Centrer le contenu"), Icon("align-center")},
    {Msg("Contenu à droite"), Msg("Aligner le contenu à droite"), Icon("align-right")},
}};

/// The document's fonts by name and engine identifier, as the dashboard lists them; Helvetica, which the engine falls
/// back on, is always there.
std::pair<QStringList, QStringList> DocumentFonts(TDocItem* document) {
  QStringList names, ids;
  if (document) {
    const std::vector<TFontNodeData>& fonts = document->Summary<FontsSummary>().fonts;
    EngineScope engine(*document);
    if (engine && !fonts.empty()) {
      // The summary keeps each font's place in the engine's list, from 1, which gives its identifier now.
      engine->FindFonts();
      for (const TFontNodeData& font : fonts) {
        const int id = engine->GetFontID(font.index);
        if (id <= 0 || font.name.isEmpty() || names.contains(font.name)) continue;
        names << font.name;
        ids << QString::number(id);
      }
    }
  }
  if (!names.contains(QStringLiteral("Helvetica"))) {
    names.prepend(QStringLiteral("Helvetica"));
    ids.prepend(QStringLiteral("0"));
  }
  return {names, ids};
}

/// The stamp page's last item: a stamp that shows a picture.
constexpr int kImageStamp = 14;

StylePicker::Page PickerPageOf(StylePage page) { return static_cast<StylePicker::Page>(static_cast<int>(page)); }

}  // namespace

AppearanceControls::AppearanceControls(AppearanceEditor& editor, QWidget* owner)
    : QObject(owner), editor_(editor), owner_(owner) {
  connect(&editor_.Model(), &AppearanceModel::Changed, this, &AppearanceControls::ShowValues);
}

AppearanceControls::~AppearanceControls() = default;

QToolButton* AppearanceControls::Button(AppearanceButton which) {
  if (const auto it = buttons_.find(which); it != buttons_.end()) return it->second;
  QToolButton* button = Make(which);
  buttons_[which] = button;
  ShowValues();
  return button;
}

ColorButton* AppearanceControls::Color(PaletteColor which) {
  constexpr AppearanceButton kButtons[] = {AppearanceButton::kTextColor, AppearanceButton::kBorderColor,
                                           AppearanceButton::kBackColor};
  return static_cast<ColorButton*>(Button(kButtons[static_cast<int>(which)]));
}

QToolButton* AppearanceControls::Make(AppearanceButton which) {
  const ButtonText text = TextOf(which);
  switch (which) {
    case AppearanceButton::kTextColor:
    case AppearanceButton::kBorderColor:
    case AppearanceButton::kBackColor: {
      auto* button = new ColorButton(text.icon, owner_);
      const auto role =
          static_cast<PaletteColor>(static_cast<int>(which) - static_cast<int>(AppearanceButton::kTextColor));
      connect(button, &ColorButton::Chosen, this, [this, role](const QColor& color) { editor_.SetColor(role, color); });
      return button;
    }
    case AppearanceButton::kFill:
    case AppearanceButton::kAlign:
      return MakeGallery(which);
    default:
      return MakePicker(which);
  }
}

QToolButton* AppearanceControls::MakeGallery(AppearanceButton which) {
  auto* button = new QToolButton(owner_);
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  auto* group = new QActionGroup(menu);
  const bool fill = which == AppearanceButton::kFill;
  const std::span<const GalleryEntry> entries = fill ? std::span<const GalleryEntry>(kFillEntries) : kAlignEntries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QAction* entry = menu->addAction(LoadIcon(entries[i].icon), QString());
    entry->setCheckable(true);
    entry->setData(static_cast<int>(i));
    group->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, fill, i] {
      if (fill)
        ChooseFill(static_cast<FillMode>(i));
      else
        ChooseAlignment(static_cast<ContentAlignment>(i));
    });
  }
  connect(menu, &QMenu::aboutToShow, menu, [menu, entries] {
    for (QAction* entry : menu->actions()) {
      const GalleryEntry& e = entries[static_cast<std::size_t>(entry->data().toInt())];
      entry->setText(e.caption.Text());
      entry->setToolTip(e.hint.Text());
    }
  });
  button->setMenu(menu);
  return button;
}

void AppearanceControls::ChooseFill(FillMode fill) { editor_.SetFill(fill); }
void AppearanceControls::ChooseAlignment(ContentAlignment alignment) { editor_.SetAlignment(alignment); }

QToolButton* AppearanceControls::MakePicker(AppearanceButton which) {
  auto* button = new QToolButton(owner_);
  connect(button, &QToolButton::clicked, this, [this, which] { DropDown(which); });
  return button;
}

DropDownPicker* AppearanceControls::Picker(AppearanceButton which) {
  // Made when first wanted, so that the palette opens at once and no hidden picker keeps an old language.
  if (const auto it = pickers_.find(which); it != pickers_.end()) return it->second;
  DropDownPicker* picker = nullptr;
  switch (which) {
    case AppearanceButton::kBorderWidth:
      picker = new BorderWidthPicker(owner_);
      break;
    case AppearanceButton::kBorderStyle:
      picker = new BorderStylePicker(owner_);
      break;
    case AppearanceButton::kFont:
      picker = new FontPicker(owner_);
      break;
    case AppearanceButton::kTextSize:
      picker = new TextSizePicker(owner_);
      break;
    case AppearanceButton::kStyle:
      picker = new StylePicker(owner_);
      break;
    case AppearanceButton::kChoice:
      picker = new ChoiceListEditor(owner_);
      break;
    default:
      return nullptr;
  }
  pickers_[which] = picker;
  connect(picker, &DropDownPicker::ClosedUp, this, [this, which](bool accepted) { ClosedUp(which, accepted); });
  return picker;
}

void AppearanceControls::DropDown(AppearanceButton which) {
  DropDownPicker* picker = Picker(which);
  if (!picker) return;
  const AppearanceSettings& look = editor_.Settings();
  const Unit unit = (*editor_.Work().settings).ui.measures;
  const PaletteContext context = editor_.Context();
  switch (which) {
    case AppearanceButton::kBorderWidth: {
      auto* width = static_cast<BorderWidthPicker*>(picker);
      width->UpdateWidthUnit(unit);
      width->SetWidth(PointsToUserUnit(look.border_width, unit));
      break;
    }
    case AppearanceButton::kBorderStyle: {
      auto* style = static_cast<BorderStylePicker*>(picker);
      const DashContext dash{.insert_mode = context.InsertMode(),
                             .inserted = InsertKindOf(context.insert_code).value_or(InsertKind::kShape),
                             .editor_mode = context.editor_mode,
                             .can_add_dash = !context.InsertMode()};
      const QString pattern = ConvertDashText(look.dash_title, true, DashDirection::kToUserUnit, unit, '.')
                                  .value_or(QStringLiteral("[] 0"));
      style->SetContext(dash, pattern, unit, '.');
      style->SetStyle(static_cast<int>(look.border_style));
      style->SetFieldStylesEnabled(editor_.Enabling().field_border_styles);
      break;
    }
    case AppearanceButton::kFont: {
      const auto [names, ids] = DocumentFonts(editor_.Work().documents.Active());
      static_cast<FontPicker*>(picker)->SetFonts(names, ids);
      break;
    }
    case AppearanceButton::kTextSize: {
      // The picker starts at the size of the selected text, else at the size that new texts get.
      double size = look.text_size > 0 ? look.text_size : 10;
      const EditorSurface* surface = editor_.AddressesSelection() ? editor_.Surface() : nullptr;
      if (const std::optional<InspectedSelection> shown = surface ? surface->Selected().Inspected() : std::nullopt;
          shown && shown->values.text_size > 0)
        size = shown->values.text_size;
      static_cast<TextSizePicker*>(picker)->SetSize(size);
      break;
    }
    case AppearanceButton::kStyle: {
      auto* style = static_cast<StylePicker*>(picker);
      if (const std::optional<StylePage> page = StylePageOf(context)) style->SetPage(PickerPageOf(*page));
      if (style->CurrentPage() == StylePicker::Page::kText)
        style->SetValues({PointsToUserUnit(look.char_spacing, unit), PointsToUserUnit(look.word_spacing, unit),
                          PointsToUserUnit(look.line_spacing, unit), look.horizontal_scale});
      break;
    }
    case AppearanceButton::kChoice:
      static_cast<ChoiceListEditor*>(picker)->SetContext(context.document, context.InsertMode(), context.editor_mode);
      break;
    default:
      break;
  }
  picker->DropDown(buttons_.at(which));
}

void AppearanceControls::ClosedUp(AppearanceButton which, bool accepted) {
  if (!accepted || !editor_.Context().document) return;
  DropDownPicker* picker = pickers_.at(which);
  switch (which) {
    case AppearanceButton::kBorderWidth:
      editor_.SetBorderWidth(static_cast<BorderWidthPicker*>(picker)->Width());
      break;
    case AppearanceButton::kBorderStyle: {
      auto* style = static_cast<BorderStylePicker*>(picker);
      editor_.SetBorderStyle(style->Style(), style->Pattern());
      break;
    }
    case AppearanceButton::kFont: {
      auto* font = static_cast<FontPicker*>(picker);
      if (!font->FontName().isEmpty()) editor_.SetFont(font->FontName(), font->FontIdentifier().toInt());
      break;
    }
    case AppearanceButton::kTextSize:
      editor_.SetTextSize(static_cast<TextSizePicker*>(picker)->Size());
      break;
    case AppearanceButton::kStyle: {
      auto* style = static_cast<StylePicker*>(picker);
      if (style->CurrentPage() == StylePicker::Page::kText) {
        editor_.SetTextSpacing(style->Values(), style->ValuesBefore());
      } else if (style->CurrentPage() == StylePicker::Page::kStamp && style->Item() == kImageStamp) {
        // A stamp of a picture: without one the previous stamp stays chosen.
        const std::optional<QString> file = OpenImage(editor_.Work().prompts, {});
        if (file)
          editor_.SetStampImage(*file);
        else
          style->SetItem(editor_.Settings().stamp);
      } else if (style->Item() >= 0) {
        editor_.SetObjectStyle(static_cast<StylePage>(static_cast<int>(style->CurrentPage())), style->Item());
      }
      break;
    }
    case AppearanceButton::kChoice:
      editor_.SetChoices(static_cast<ChoiceListEditor*>(picker)->GetListCommaText());
      break;
    default:
      break;
  }
}

void AppearanceControls::ShowValues() {
  const AppearanceSettings& look = editor_.Settings();
  for (auto& [which, button] : buttons_) {
    const ButtonText text = TextOf(which);
    button->setText(text.caption.Text());
    button->setToolTip(text.hint.Text());
    if (which == AppearanceButton::kFill || which == AppearanceButton::kAlign) {
      // A gallery shows its chosen entry's picture.
      const int chosen =
          which == AppearanceButton::kFill ? static_cast<int>(look.fill) : static_cast<int>(look.alignment);
      for (QAction* entry : button->menu()->actions()) {
        entry->setChecked(entry->data().toInt() == chosen);
        if (entry->isChecked()) button->setIcon(entry->icon());
      }
    } else if (auto* color = dynamic_cast<ColorButton*>(button)) {
      const QColor shown = which == AppearanceButton::kTextColor     ? look.text_color
                           : which == AppearanceButton::kBorderColor ? look.border_color
                                                                     : look.background_color;
      color->ShowColor(shown);
    } else if (button->icon().isNull()) {
      button->setIcon(LoadIcon(text.icon));
    }
  }
}

void AppearanceControls::Refresh(const PaletteEnabling& e) {
  const std::pair<AppearanceButton, bool> states[] = {
      {AppearanceButton::kTextColor, e.text_color},  {AppearanceButton::kBorderColor, e.pen_color},
      {AppearanceButton::kBackColor, e.brush_color}, {AppearanceButton::kFill, e.fill},
      {AppearanceButton::kAlign, e.align},           {AppearanceButton::kBorderWidth, e.pen},
      {AppearanceButton::kBorderStyle, e.pen},       {AppearanceButton::kFont, e.font},
      {AppearanceButton::kTextSize, e.text},         {AppearanceButton::kStyle, e.style},
      {AppearanceButton::kChoice, e.choice}};
  for (const auto& [which, enabled] : states) {
    if (const auto it = buttons_.find(which); it != buttons_.end()) it->second->setEnabled(enabled);
  }
  // A barcode has neither the fill alone nor the lack of both.
  if (const auto it = buttons_.find(AppearanceButton::kFill); it != buttons_.end()) {
    for (QAction* entry : it->second->menu()->actions()) {
      const int index = entry->data().toInt();
      entry->setEnabled(index == 0 || index == 2 || e.fill_without_border);
    }
  }
  ShowValues();
}

}  // namespace veldomark::app
