// A captioned group of the ribbon: large buttons, and small controls three to a column.
#pragma once

#include <QWidget>
#include <vector>

#include "app/ui/action_table.h"

namespace veldomark::app {

class RibbonButton;

/// How much room a group takes; the page tightens its groups until they fit.
enum class GroupDensity {
  kFull,
  kCompact,  ///< Small buttons lose their captions.
  kTight,    ///< Large buttons become small ones too.
};

class RibbonGroup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 96;

  RibbonGroup(const RibbonGroupId& id, QWidget* parent);

  int Order() const { return order_; }
  void AddButton(RibbonButton* button, ButtonStyle style);
  /// Takes the place of one small button.
  void AddWidget(QWidget* widget);

  int WidthFor(GroupDensity density) const;
  void Arrange(int left, GroupDensity density);

 signals:
  /// A caption changed, so the widths did.
  void NeedsLayout();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Item {
    QWidget* widget;
    RibbonButton* button;  ///< Null for another kind of control.
    ButtonStyle style;
  };
  struct Plan {
    std::vector<QRect> places;
    int width;
  };

  Plan PlanFor(GroupDensity density) const;

  Msg caption_;
  int order_;
  std::vector<Item> items_;
  RibbonButton* corner_ = nullptr;
};

}  // namespace veldomark::app
