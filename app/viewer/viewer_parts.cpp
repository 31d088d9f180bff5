/*
 * Builds the icon buttons and number fields that follow the active view, and asks before settings
 * are replaced. A field is filled whenever the action table refreshes, and hands a typed number
 * back to the view.
 */
#include "app/viewer/viewer_parts.h"

#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/widgets/number_edit.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {

QWidget* ViewerParts::Button(std::string_view id) const {
  return new RibbonButton(actions.Find(id), ButtonStyle::kIconOnly);
}

QWidget* ViewerParts::NumberField(Msg hint, std::function<int(const PageView&)> value,
                                  std::function<void(PageView&, int)> apply, int absent, const QString& suffix) const {
  auto* edit = new NumberEdit(4, suffix);
  SetHint(edit, hint);
  Follow(edit, [=](const PageView* view) { edit->SetValue(view ? value(*view) : absent); });
  // Binds the DocumentViews itself rather than `this`, so the field may outlive the ViewerParts
  // copy that made it.
  QObject::connect(edit, &NumberEdit::Entered, [&views = views, apply](int typed) {
    if (!views.Active()) return;
    apply(*views.Active(), typed);
    views.Active()->setFocus();
  });
  return edit;
}

bool ViewerParts::ConfirmReset(const QString& which) const {
  return workspace.prompts.Confirm(Tr("Désirez-vous remplacer les paramètres actuels") + '\n' + which);
}

}  // namespace veldomark::app
