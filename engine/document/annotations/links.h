// Adding link annotations to the selected page. Areas are in points.
#pragma once

#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

class TPDFPageTree;

struct LinkOptions {
  bool border = false;
  bool new_window = false;  ///< For links to files.
};

void AddLinkToWeb(TPDFPageTree& tree, const PageBox& area, std::string_view url, LinkOptions options = {});
/// `position` is the height on that page that comes to the top of the window. Adds nothing when there is no such page.
void AddLinkToPage(TPDFPageTree& tree, const PageBox& area, int page, double position, LinkOptions options = {});
/// A link that launches the file.
void AddLinkToLocalFile(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name,
                        LinkOptions options = {});

}  // namespace veldomark
