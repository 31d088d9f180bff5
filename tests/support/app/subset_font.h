// A font that a test file embeds as a subset of an installed TrueType face, as producers embed them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "platform/fonts/font_face.h"
#include "platform/fonts/subsetter.h"
#include "platform/system/numbers.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {

/// A TrueType font named `base_font` added to `builder`, in WinAnsi with the widths of every code, whose program holds
/// only the glyphs of `kept` from DejaVu Sans: the codes of other characters have widths and draw nothing.
inline std::string AddSubsetFont(PdfBuilder& builder, const std::string& base_font, std::u32string_view kept) {
  const auto face = FontFace::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_TRUE(face);
  if (!face) return "null";
  std::set<GlyphIndex> glyphs;
  for (const char32_t c : kept) glyphs.insert(face->GlyphOfCharacter(c));
  const std::optional<FontSubset> subset = SubsetFont(*face, glyphs);
  EXPECT_TRUE(subset);
  std::string widths;
  for (char32_t code = 32; code <= 255; ++code) {
    const GlyphIndex glyph = face->GlyphOfCharacter(code);
    AppendInteger(widths, glyph ? static_cast<int>(std::lround(face->Advance(glyph))) : 0);
    widths += ' ';
  }
  const std::string program = builder.AddStream("", subset ? std::string(subset->face->Program()) : "");
  return builder.Add("<< /Type /Font /Subtype /TrueType /BaseFont /" + base_font +
                     " /FirstChar 32 /LastChar 255 /Widths [" + widths +
                     "] /Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName /" + base_font +
                     " /Flags 32 /ItalicAngle 0 /FontFile2 " + program + " >> >>");
}

}  // namespace veldomark::test
