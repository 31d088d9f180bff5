// View templates (".woxv"): an initial view, to be put into other documents.
#pragma once

#include <string>
#include <string_view>

#include "app/model/documents/initial_view.h"

namespace veldomark::app {

/// A fixed layout after the version text: 136 bytes more than that text.
std::string WriteViewTemplate(const TInitialView& view);

/// Puts a template into `view`. A value out of its range leaves that member as it was. False, with `view` untouched,
/// when the bytes end before the template does.
bool ReadViewTemplate(std::string_view bytes, TInitialView& view);

}  // namespace veldomark::app
