// Property templates (".woxp"): the editable entries of a document, to be put into others.
#pragma once

#include <string>
#include <string_view>

#include "app/model/documents/property_sheet.h"

namespace veldomark::app {

/// The version text and build of this program, the five standard entries, then the custom ones.
std::string WritePropertyTemplate(const TPropertySheet& sheet);

/// Puts a template into `sheet`: its custom entries are added, or replace the values of entries of the same name.
/// Reads the layouts of older builds too. False, with `sheet` untouched, when the bytes end before the template does.
bool ReadPropertyTemplate(std::string_view bytes, TPropertySheet& sheet);

}  // namespace veldomark::app
