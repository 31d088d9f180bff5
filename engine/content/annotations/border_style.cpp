#include "engine/content/annotations/border_style.h"

#include "engine/core/objects.h"

namespace veldomark {

std::string BorderStyle::DashOperator() const { return dash ? dash->Output() + " 0 d\n" : std::string(); }

BorderStyle ReadBorderStyle(const TPDFDictionary& annotation) {
  BorderStyle style;
  if (const auto* border = annotation.Find<TPDFDictionary>("BS")) {
    style.width = border->NumberValue("W", style.width);
    if (border->NameValue("S") == "D") style.dash = border->Find<TPDFArray>("D");
  } else if (const auto* border = annotation.Find<TPDFArray>("Border")) {
    style.dash = border->At<TPDFArray>(3);
    style.width = border->Count() > 3 && !style.dash ? 0 : border->NumberAt(2, style.width);
  }
  if (!(style.width >= 0)) style.width = 0;
  return style;
}

}  // namespace veldomark
