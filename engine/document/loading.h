// The steps of opening a file that come after its objects have been indexed.
#pragma once

namespace veldomark {

class FileIndex;
class TPDFDictionary;
class TPDFDocument;
class TPDFStructure;

/// The newest trailer, completed from older ones and without the entries that describe its own section.
TPDFDictionary* ReadTrailer(const FileIndex& index, TPDFStructure& structure);

/// Makes the catalog lead to the root of a page tree, searching a damaged file for either. False when there is none.
bool FindPageTree(TPDFDocument& document);

/// Whether the file is linearized. Its parameter dictionary is emptied, since no save keeps the layout that it
/// describes.
bool DropLinearization(TPDFDocument& document);

}  // namespace veldomark
