/*
 * Builds a row of web buttons whose targets come from the about settings. The buttons are made
 * once, and a callback then shows or hides them at each settings change. Hint, button and address
 * are matched by position alone, so all three must keep the same order.
 */
#include "app/shell/links_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "app/model/commands/open_address.h"
#include "app/model/workspace.h"
#include "app/shell/file_menu/about_pages.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

/// In the order of the follow list's rows, which the buttons open.
constexpr Msg kHints[] = {Msg("Contactez-nous"), Msg("Aimez-nous"), Msg("Suivez-nous"), Msg("Regardez-nous"),
                          Msg("Suivez-nous")};
// Five hints mean one leading address and four social pages. Adding a page without a hint stops
// the build.
static_assert(std::size(kHints) == 1 + AboutSettings::kSocialPageCount);

}  // namespace

QWidget* MakeLinksBar(Workspace& workspace) {
  auto* bar = new QWidget;
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins({});
  layout->setSpacing(4);
  QLabel* title = MakeLabel(Msg("Suivez-nous"));
  title->setForegroundRole(kDimTextRole);
  layout->addWidget(title);
  std::vector<QToolButton*> buttons;
  for (int row = 0; row < std::ssize(kHints); ++row) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(LoadIcon(Icon("web")));
    OnRetranslate(button, [button, hint = kHints[row]] { button->setToolTip(hint.Text()); });
    // The address is read at the click, so a button opens what is set now and not what was set
    // when the bar was built.
    QObject::connect(button, &QToolButton::clicked, bar, [&workspace, row] {
      OpenAddress(workspace, workspace.settings.Of<AboutSettings>().FollowAddresses()[row]);
    });
    layout->addWidget(button);
    buttons.push_back(button);
  }
  layout->addStretch(1);
  const auto follow = [&workspace, bar, buttons] {
    const auto addresses = workspace.settings.Of<AboutSettings>().FollowAddresses();
    for (size_t row = 0; row < buttons.size(); ++row) buttons[row]->setVisible(!addresses[row].isEmpty());
    // With every address empty the whole bar goes, so the title does not stand there alone.
    bar->setVisible(std::ranges::any_of(addresses, [](const QString& address) { return !address.isEmpty(); }));
  };
  follow();
  // The bar is the context object, so the connection ends with it and the callback cannot run on
  // deleted buttons.
  QObject::connect(&workspace.settings, &SettingsStore::Changed, bar, follow);
  return bar;
}

}  // namespace veldomark::app
