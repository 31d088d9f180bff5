/*
 * Reads an annotation's border, preferring BS to Border, and writes its dash as a content
 * operator.
 */
#include "engine/content/annotations/border_style.h"

#include "engine/core/objects.h"

namespace veldomark {

std::string BorderStyle::DashOperator() const {
  if (!dashed) return {};
  return (dash ? dash->Output() : std::string("[3]")) + " 0 d\n";
}

BorderStyle ReadBorderStyle(const TPDFDictionary& annotation) {
  BorderStyle style;
  if (const auto* border = annotation.Find<TPDFDictionary>("BS")) {
    style.width = border->NumberValue("W", style.width);
    style.dashed = border->NameValue("S") == "D";
    if (style.dashed) style.dash = border->Find<TPDFArray>("D");
  } else if (const auto* border = annotation.Find<TPDFArray>("Border")) {
    style.dash = border->At<TPDFArray>(3);
    style.dashed = style.dash != nullptr;
    // [0 0 2] gives a width of 2, while [0 0 2 5] gives 0.
    style.width = border->Count() > 3 && !style.dash ? 0 : border->NumberAt(2, style.width);
  }
  // The negated test also turns NaN, which fails every comparison, into 0.
  if (!(style.width >= 0)) style.width = 0;
  return style;
}

}  // namespace veldomark
