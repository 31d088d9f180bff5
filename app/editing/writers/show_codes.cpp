#include "app/editing/writers/show_codes.h"

#include <utility>

#include "app/editing/content/content_tree.h"

namespace veldomark::app {

std::vector<ContentValue> ShownElements(const ContentTree& tree, int show) {
  std::vector<ContentValue> elements;
  // The numbers before a double quote's string are its spacings, which it sets rather than shows.
  for (ContentValue& operand : tree.OperandValues(show)) {
    if (operand.IsArray()) {
      for (ContentValue& element : operand.elements) {
        if (element.IsString() || element.IsNumber()) elements.push_back(std::move(element));
      }
    } else if (operand.IsString()) {
      elements.push_back(std::move(operand));
    }
  }
  return elements;
}

std::string ShownCodes(const ContentTree& tree, int show) {
  std::string codes;
  for (const ContentValue& element : ShownElements(tree, show)) {
    if (element.IsString()) codes += element.bytes;
  }
  return codes;
}

}  // namespace veldomark::app
