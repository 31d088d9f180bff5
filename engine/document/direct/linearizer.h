// Writes a document optimised for the web: a viewer can show the first page before the rest has arrived.
#pragma once

namespace veldomark {

class Stream;
class TPDFDocument;

/// The output must be empty. False when writing fails or the document has no page.
bool Linearize(TPDFDocument& document, Stream& output);

}  // namespace veldomark
