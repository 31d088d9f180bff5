/*
 * Builds one row for each notice of a document's state, with an icon, a title, a message and a
 * button that closes it. The texts come from a constant table, and the message is composed again
 * on retranslation. The state is read once, in the constructor, so later notices need a new bar.
 */
#include "app/viewer/notice_bar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/model/translation.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

struct NoticeTexts {
  Icon icon;
  Msg title;
  Msg message;
  Msg addition;
};

/// In the order of Notice.
constexpr NoticeTexts kNotices[] = {
    {Icon("unlocked"), Msg("Sécurités"), Msg("Ce document est protégé. %s")},
    {Icon("locked"), Msg("Sécurités"), Msg("Ce document est protégé. %s"),
     Msg("Le mot de passe fourni à l'ouverture ne vous permettra peut-être pas d'accèder à tous les outils d'éditions "
         "!")},
    {Icon("signature"), Msg("Signatures"),
     Msg("Ce document possède une signature digitale. Des sauvegardes incrémentielles seront appliquées lors des "
         "enregistrements.")},
    {Icon("repaired"), Msg("Réparations"), Msg("Ce document contenait des erreurs et a été réparé.")},
};

}  // namespace

NoticeBar::NoticeBar(const DocumentState& state) {
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins({});
  rows->setSpacing(1);
  for (const Notice notice : state.notices) CreateInfo(notice, state.lost_pages);
}

void NoticeBar::CreateInfo(Notice notice, int lost_pages) {
  // The enum's value is the index, so a new Notice needs its entry at the same position in the
  // table.
  const NoticeTexts& texts = kNotices[static_cast<int>(notice)];
  QLabel* title = MakeLabel(texts.title);
  title->setFont(ScaledFont(font(), 1, true));
  QLabel* message = MakeLabel();
  message->setWordWrap(true);
  message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  const bool tells_losses = notice == Notice::kRepaired && lost_pages > 0;
  // Runs again on a change of language, hence the captured count. The reference to the texts stays
  // valid because the table has static storage.
  OnRetranslate(message, [message, &texts, tells_losses, lost_pages] {
    QString text = Format(texts.message.Text(), texts.addition.Text());
    if (tells_losses) {
      // One lost page takes the singular sentence, 3 take the plural with the number filled in.
      text += ' ' + (lost_pages == 1
                         ? Tr("Une page n'a pas pu être lue : elle reste blanche ou incomplète.")
                         : Tr("%d pages n'ont pas pu être lues : elles restent blanches ou incomplètes.", lost_pages));
    }
    message->setText(text);
  });
  auto* close = new QToolButton;
  close->setIcon(LoadIcon(Icon("close")));
  close->setAutoRaise(true);
  SetHint(close, Msg("Fermer"));

  QWidget* row = MakeRow({MakeIconView(texts.icon, 22), title, message, close}, 10);
  row->setContentsMargins(10, 4, 6, 4);
  FillWith(row, QPalette::Highlight);
  // Deleted later because the button belongs to the row and is still emitting its signal.
  connect(close, &QToolButton::clicked, row, &QWidget::deleteLater);
  layout()->addWidget(row);
}

}  // namespace veldomark::app
