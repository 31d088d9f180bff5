/*
 * Lets the user tick what to flatten and hands the ticks back through the settings object it was
 * given. Registration ties the dialog to the `FlattenSettings` type, so code that asks the
 * workspace's options for that type needs no knowledge of the dialog.
 */
#include "app/tools/pages/flatten_dialog.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/model/option_requests.h"
#include "app/tools/pages/flatten_settings.h"
#include "app/ui/dialogs/prompt_dialog.h"

namespace veldomark::app {
namespace {

// Each row pairs a caption with the member it edits; a further option also needs a term in
// `update_ok`.
constexpr std::pair<Msg, bool FlattenSettings::*> kFlattenOptions[] = {
    {Msg("&Annotations (supprimés et remplacés par leurs représentations graphiques)"), &FlattenSettings::annotations},
    {Msg("&Formulaires (supprimés et remplacés par leurs représentations graphiques)"), &FlattenSettings::form_fields},
    {Msg("&Couches (combinaison de toutes les couches en une seule couche)"), &FlattenSettings::layers},
};

/// Asks what is to be flattened, proposing `choice`; when it returns true, the answer is in `choice`.
bool ExecuteFlattenDialog(QWidget* parent, FlattenSettings& choice, const QString& message) {
  // The check boxes write to this copy, so a cancelled dialog leaves `choice` as it was.
  FlattenSettings edited = choice;
  PromptDialog dialog(parent, {.icon = Icon("flatten"), .caption = Tr("Aplanir la sélection"), .message = message});
  QPushButton* ok = dialog.AddOkCancel(Tr("Apla&nir"));
  const auto update_ok = [&] { ok->setEnabled(edited.annotations || edited.form_fields || edited.layers); };
  for (const auto& [caption, member] : kFlattenOptions) {
    // The handler outlives the iteration, so it takes `member` by value; `edited` and `update_ok`
    // last as long as the function.
    QObject::connect(dialog.AddOption({caption.Text(), edited.*member}), &QCheckBox::toggled,
                     [&, member = member](bool on) {
                       edited.*member = on;
                       update_ok();
                     });
  }
  // `toggled` fires only on a change, so saved settings with nothing ticked would otherwise start
  // with OK enabled.
  update_ok();
  if (!dialog.Ask()) return false;
  choice = edited;
  return true;
}

}  // namespace

void RegisterFlattenDialog(OptionRequests& options, QWidget& parent) {
  options.Register<FlattenSettings>([&parent](FlattenSettings& what) {
    return ExecuteFlattenDialog(&parent, what, Tr("Veuillez confirmer l'aplanissement des objets suivants :"));
  });
}

}  // namespace veldomark::app
