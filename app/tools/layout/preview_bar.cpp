/*
 * Builds the preview's tool bar from actions, each shown through a tool button, with the page list
 * and the zoom field set between them. The bar connects no signals and keeps no page or zoom state
 * of its own: its owner reaches the actions and fields through the accessors and reacts to them.
 * The same action objects also go into the pop-up menu, so a checked or disabled state shows in
 * both places.
 */
#include "app/tools/layout/preview_bar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/model/translation.h"
#include "app/ui/icon_table.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

QAction* MakeAction(QObject* owner, Icon icon, const QString& caption, const QString& hint, bool checkable = false) {
  auto* action = new QAction(LoadIcon(icon), caption, owner);
  action->setToolTip(hint);
  action->setStatusTip(hint);
  action->setCheckable(checkable);
  return action;
}

QToolButton* Button(QAction* action) {
  // Made without a parent; the layout that the caller adds it to hands it to that layout's widget.
  auto* button = new QToolButton;
  button->setDefaultAction(action);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

PreviewBar::PreviewBar(QWidget* parent) : QWidget(parent) {
  static constexpr IconRow kIcons[] = {{"preview-grid", "grid-rectangular"}, {"keep-ratio", "link"}};
  // Comes before the actions, because two of them load the icons registered here by name.
  AddIcons(kIcons);
  // In the order of PageStep, whose values index this array: a step moved here without its
  // enumerator would answer to the wrong button.
  steps_ = {MakeAction(this, Icon("page-first"), Tr("&Première page de la sélection"),
                       Tr("Afficher la première page de la sélection")),
            MakeAction(this, Icon("page-prior"), Tr("Page p&récédente dans la sélection"),
                       Tr("Afficher la page précédente dans la sélection")),
            MakeAction(this, Icon("page-next"), Tr("Page &suivante dans la sélection"),
                       Tr("Afficher la page suivante dans la sélection")),
            MakeAction(this, Icon("page-last"), Tr("&Dernière page de la sélection"),
                       Tr("Afficher la dernière page de la sélection"))};
  pages_ = new QComboBox;
  pages_->setToolTip(Tr("Sélection d'une page"));
  fit_ = MakeAction(this, Icon("zoom-fit-page"), Tr("Ajuster le &zoom au contenu"),
                    Tr("Ajuster le zoom automatiquement pour afficher toute la page"), true);
  zoom_out_ = MakeAction(this, Icon("zoom-out"), Tr("Réduire le zoom"), Tr("Réduire le zoom"));
  zoom_in_ = MakeAction(this, Icon("zoom-in"), Tr("Augmenter le zoom"), Tr("Augmenter le zoom"));
  zoom_edit_ = new QSpinBox;
  zoom_edit_->setRange(1, 9999);
  zoom_edit_->setSuffix("%");
  // With tracking on, typing 150 would report 1, 15 and 150 in turn, and the canvas would jump
  // through each.
  zoom_edit_->setKeyboardTracking(false);  // The typed zoom applies with Enter.
  zoom_edit_->setToolTip(Tr("Zoom personnalisé (Validez avec la touche \"Entrée\")"));
  grid_ = MakeAction(this, Icon("preview-grid"), Tr("&Aligner le contenu sur la grille"),
                     Tr("Aligner le contenu sur la grille magnétique"), true);
  keep_ratio_ = MakeAction(this, Icon("keep-ratio"), Tr("&Conserver les proportions du contenu"),
                           Tr("Conserver le rapport Hauteur/Largeur du contenu"), true);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (QAction* step : steps_) {
    layout->addWidget(Button(step));
    // Puts the page list in the middle of the four steps, between the previous and the next page.
    if (step == steps_[kPrior]) layout->addWidget(pages_);
  }
  layout->addSpacing(8);
  for (QAction* zoom : {fit_, zoom_out_}) layout->addWidget(Button(zoom));
  layout->addWidget(zoom_edit_);
  layout->addWidget(Button(zoom_in_));
  grid_bar_ = new QWidget;
  auto* grid_layout = new QHBoxLayout(grid_bar_);
  // The left gap belongs to the grid bar itself, so it disappears with the buttons when
  // ShowGridBar() hides them.
  grid_layout->setContentsMargins(8, 0, 0, 0);
  for (QAction* toggle : {grid_, keep_ratio_}) grid_layout->addWidget(Button(toggle));
  layout->addWidget(grid_bar_);
  layout->addStretch();
}

QList<QAction*> PreviewBar::MenuActions(QObject* owner) const {
  // Each call makes a new separator that lives as long as the owner, while the other actions stay
  // the bar's; an owner that outlives many menus would gather separators.
  auto* separator = new QAction(owner);
  separator->setSeparator(true);
  return {steps_[kFirst], steps_[kPrior], steps_[kNext], steps_[kLast], separator, fit_, grid_, keep_ratio_};
}

}  // namespace veldomark::app
