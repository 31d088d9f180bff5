// Adding link annotations to the selected page. Areas are in points. Each function gives false, and adds nothing, when
// there is no selected page.
#pragma once

#include <string_view>

#include "engine/content/shapes.h"
#include "engine/document/navigation/destinations.h"

namespace veldomark {

class TPDFPageTree;

struct LinkOptions {
  bool border = false;
  bool new_window = false;  ///< For links to files.
};

bool AddLinkToWeb(TPDFPageTree& tree, const PageBox& area, std::string_view url, LinkOptions options = {});
/// `position` is the height on that page that comes to the top of the window. False when there is no such page.
bool AddLinkToPage(TPDFPageTree& tree, const PageBox& area, int page, double position, LinkOptions options = {});
/// The link refers to an indirect array, and gets its own copy of a direct one.
bool AddLinkToDestination(TPDFPageTree& tree, const PageBox& area, TPDFArray& destination, LinkOptions options = {});
bool AddLinkToJavaScript(TPDFPageTree& tree, const PageBox& area, std::u16string_view script, LinkOptions options = {});

// File names are written as they are given; see ConvertToFileSpecString.

/// A link that launches the file.
bool AddLinkToLocalFile(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name,
                        LinkOptions options = {});
/// To a page, counted from 1, of another PDF file.
bool AddLinkToFile(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name, int page,
                   const DestView& view, LinkOptions options = {});
/// To a named destination of another PDF file.
bool AddLinkToFileDest(TPDFPageTree& tree, const PageBox& area, std::u16string_view file_name,
                       std::u16string_view destination_name, LinkOptions options = {});

}  // namespace veldomark
