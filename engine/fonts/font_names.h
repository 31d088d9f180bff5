// What the name of a font gives away.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/encodings/standard_fonts.h"
#include "platform/fonts/installed_fonts.h"

namespace veldomark {

/// A name without its subset tag: "ABCDEF+Name" gives "Name".
std::string_view WithoutSubsetTag(std::string_view base_font);

/// A font name as text. Files hold names in UTF-8 or in some one-byte code page, which is taken to be ANSI.
std::u16string FontNameToWide(std::string_view name);

/// The family and style in a "BaseFont" name: "ABCDEF+TimesNewRomanPS-BoldMT" is a bold "TimesNewRoman".
FontRequest ParseBaseFontName(std::string_view base_font);

/// The standard font that is called so, or that has the same metrics as the font called so ("Arial,Bold").
std::optional<TPDFStdFont> StandardFontOfAlias(std::string_view base_font);

/// The member of a standard family ("Courier", "Helvetica" or "Times") that has a style.
TPDFStdFont StandardFontOfStyle(std::string_view family, bool bold, bool italic);

}  // namespace veldomark
