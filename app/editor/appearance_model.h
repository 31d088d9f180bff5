// How new objects look, as one model that the palette, the ribbon and the pickers all show and change.
#pragma once

#include <QObject>
#include <functional>

#include "app/editing/writers/object_creator.h"

namespace veldomark::app {

class AppearanceModel : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  const AppearanceSettings& Settings() const { return settings_; }
  /// Tells the views only of a real change.
  void Change(const std::function<void(AppearanceSettings&)>& change);

 signals:
  void Changed();

 private:
  AppearanceSettings settings_;
};

}  // namespace veldomark::app
