// What flattening burns in, as the user last chose it.
#pragma once

#include <vector>

#include "app/model/settings/settings_keys.h"

namespace veldomark::app {

struct FlattenSettings {
  static std::vector<SettingKey> Keys(FlattenSettings& s) {
    return {{"Flatten", "Annotations", &s.annotations},
            {"Flatten", "FormFields", &s.form_fields},
            {"Flatten", "Layers", &s.layers}};
  }

  bool annotations = true;
  bool form_fields = true;
  bool layers = true;
};

}  // namespace veldomark::app
