// A document's indirect objects as PDF text.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDocument;

/// Without the "obj" wrapper; empty when there is no such object.
std::string GetObjectSource(TPDFDocument& document, int obj_num);

/// Replaces an existing object, unless the text reads as null. A stream's Length need not be right.
void SetObjectSource(TPDFDocument& document, int obj_num, std::string_view source);

/// Adds a stream with data that are already encoded as its dictionary says, and returns its number.
int NewStream(TPDFDocument& document, std::string_view dictionary_source, std::string_view data);

}  // namespace veldomark
