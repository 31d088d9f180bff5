// The byte format of a saved tree: its shape and, for each node, a payload that its owner defines.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark::app {

struct TreeStreamNode {
  std::string payload;
  QString caption;
  std::vector<TreeStreamNode> children;
};

std::string SaveTreeStream(const std::vector<TreeStreamNode>& nodes);
/// Reads versions 1 and 2. Gives nothing when the bytes are not a whole, well-formed tree.
std::optional<std::vector<TreeStreamNode>> LoadTreeStream(std::string_view bytes);

}  // namespace veldomark::app
