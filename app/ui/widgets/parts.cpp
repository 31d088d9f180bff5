/*
 * Builds the labels, icons, rows and menu items that panels share. New widgets are returned
 * without a parent, so the caller must put them into a layout or own them otherwise. Translated
 * texts are set by functions handed to OnRetranslate(), which fetch the text anew on each call.
 */
#include "app/ui/widgets/parts.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include "app/ui/icons.h"
#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

class IconView : public QWidget {
 public:
  IconView(Icon icon, int size) : icon_(LoadIcon(icon)) { setFixedSize(size, size); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    icon_.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }

 private:
  QIcon icon_;
};

}  // namespace

QLabel* MakeLabel(const QString& text) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

QLabel* MakeLabel(Msg text) {
  QLabel* label = MakeLabel();
  OnRetranslate(label, [label, text] { label->setText(text.Text()); });
  return label;
}

QWidget* MakeIconView(Icon icon, int size) { return new IconView(icon, size); }

QWidget* MakeRow(std::initializer_list<QWidget*> widgets, int spacing) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins({});
  layout->setSpacing(spacing);
  // The layout makes the row the parent of each widget, so they are deleted with it.
  for (QWidget* widget : widgets) widget ? layout->addWidget(widget) : layout->addStretch(1);
  return row;
}

QWidget* MakeDivider() {
  auto* line = new QWidget;
  line->setFixedSize(1, 16);
  FillWith(line, kBorderRole);
  // The line is wrapped in a row so that the side margins stay unfilled: 1 pixel of line in a
  // width of 11.
  QWidget* divider = MakeRow({line});
  divider->setContentsMargins(5, 0, 5, 0);
  return divider;
}

void AddRadioItem(QMenu& menu, const QString& caption, bool chosen, std::function<void()> choose) {
  QAction* item = menu.addAction(caption, std::move(choose));
  item->setCheckable(true);
  item->setChecked(chosen);
  // The first item creates the group as a child of the menu and later ones find it there, so all
  // radio items of one menu exclude each other. Looking only at direct children keeps the groups
  // of submenus out.
  auto* group = menu.findChild<QActionGroup*>({}, Qt::FindDirectChildrenOnly);
  item->setActionGroup(group ? group : new QActionGroup(&menu));
}

void SetHint(QWidget* widget, Msg hint) {
  OnRetranslate(widget, [widget, hint] {
    widget->setToolTip(hint.Text());
    widget->setAccessibleName(hint.Text());
  });
}

void FillWith(QWidget* widget, QPalette::ColorRole role) {
  widget->setBackgroundRole(role);
  widget->setForegroundRole(QPalette::WindowText);
  // Without this a child widget lets its parent show through and the background role has no
  // effect.
  widget->setAutoFillBackground(true);
}

// The font's size must be set in points, as pointSizeF() is -1 for a size in pixels. Without
// `bold` the result is not bold, even if the given font was.
QFont ScaledFont(QFont font, double factor, bool bold) {
  font.setPointSizeF(font.pointSizeF() * factor);
  font.setBold(bold);
  return font;
}

}  // namespace veldomark::app
