// Operations that look at every stream of a document.
#pragma once

#include <filesystem>
#include <string_view>

namespace veldomark {

class TPDFDocument;

/// Whether any stream uses the filter.
bool SearchForFilter(TPDFDocument& document, std::string_view filter_name);

/// Gives each stream whose data lie in an external file the bytes of that file, when it is to be found below `root`.
/// Returns whether there was any such stream.
bool EmbedFileStreams(TPDFDocument& document, const std::filesystem::path& root);

}  // namespace veldomark
