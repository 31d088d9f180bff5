/*
 * Builds the frame of a modal prompt and the pieces put into it. The constructor nests the body
 * and the button row in the dialog's layout at once, so a widget added later gets its parent on
 * the spot. Callers add fields and result buttons in the order in which they should appear, then
 * run Ask.
 */
#include "app/ui/dialogs/prompt_dialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/icons.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr int kSmallestBodyWidth = 340;
constexpr int kWidestMessage = 520;

QLabel* MakeMessage(const QString& text) {
  QLabel* label = MakeLabel(text);
  label->setWordWrap(true);
  // The widest line plus 4, at most 520: a line of 300 gives 304 and stays whole, one of 900 gives
  // 520 and wraps.
  label->setMinimumWidth(std::min(label->fontMetrics().size(0, text).width() + 4, kWidestMessage));
  return label;
}

}  // namespace

PromptDialog::PromptDialog(QWidget* parent, const PromptHeader& header)
    : QDialog(parent), body_(new QVBoxLayout), buttons_(new QHBoxLayout) {
  setWindowTitle(header.caption);
  setModal(true);
  body_->setSpacing(8);
  // On a vertical layout the strut sets a minimum width.
  body_->addStrut(kSmallestBodyWidth);
  if (!header.message.isEmpty()) body_->addWidget(MakeMessage(header.message));
  buttons_->setSpacing(8);
  buttons_->addStretch();

  auto* content = new QHBoxLayout;
  content->setSpacing(16);
  if (header.icon) content->addWidget(MakeIconView(header.icon, 32), 0, Qt::AlignTop);
  content->addLayout(body_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 16);
  layout->setSpacing(20);
  layout->addLayout(content, 1);
  layout->addLayout(buttons_);
}

void PromptDialog::AddField(const QString& label, QWidget* input, int stretch) {
  if (!label.isEmpty()) {
    QLabel* caption = MakeLabel(label);
    caption->setBuddy(input);
    body_->addWidget(caption);
  }
  body_->addWidget(input, stretch);
  if (!std::exchange(has_input_, true)) input->setFocus();
}

QCheckBox* PromptDialog::AddOption(const PromptOption& option) {
  auto* box = new QCheckBox(option.caption);
  box->setChecked(option.checked);
  body_->addWidget(box);
  // Comes after addWidget, since showing a box without a parent would open it as a window. The box
  // exists even when hidden, so callers can read its state without a check.
  box->setHidden(option.caption.isEmpty());
  return box;
}

QPushButton* PromptDialog::AddResultButton(const QString& caption, int result) {
  auto* button = new QPushButton(caption);
  buttons_->addWidget(button);
  button->setDefault(!std::exchange(has_default_, true));
  connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
  return button;
}

QPushButton* PromptDialog::AddToolButton(const QString& caption) {
  auto* button = new QPushButton(caption);
  // Otherwise Enter would press this button, not the default one, while it has the focus.
  button->setAutoDefault(false);
  // Index 0 lies before the stretch, so a later tool button lands left of an earlier one.
  buttons_->insertWidget(0, button);
  return button;
}

QPushButton* PromptDialog::AddOkCancel(const QString& ok_caption) {
  QPushButton* ok = AddResultButton(ok_caption.isEmpty() ? Tr("&OK") : ok_caption, Accepted);
  AddResultButton(Tr("A&nnuler"), Rejected);
  return ok;
}

QLineEdit* MakePasswordEdit() {
  auto* edit = new QLineEdit;
  edit->setEchoMode(QLineEdit::Password);
  QAction* reveal = edit->addAction(LoadIcon(Icon("reveal")), QLineEdit::TrailingPosition);
  reveal->setToolTip(Tr("Afficher/Masquer le mot de passe"));
  QObject::connect(reveal, &QAction::triggered, edit, [edit, reveal] {
    // The mode before the click, so the new icon stands for what the next click does.
    const bool masked = edit->echoMode() == QLineEdit::Password;
    edit->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
    reveal->setIcon(LoadIcon(masked ? Icon("conceal") : Icon("reveal")));
  });
  return edit;
}

}  // namespace veldomark::app
