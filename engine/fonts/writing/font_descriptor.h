// The font descriptor of a face, and the embedding of its program.
#pragma once

#include <string>

namespace veldomark {

class FontFace;
class TPDFDictionary;
class TPDFStructure;

/// The face's name as a "BaseFont": without blanks, and never empty.
std::string BaseFontOfFace(const FontFace& face);

/// A new indirect descriptor, without a program.
TPDFDictionary* NewFontDescriptor(TPDFStructure& structure, FontFace& face, std::string_view base_font, bool symbolic);

struct EmbeddingOptions {
  bool compress = false;
  bool for_cid_font = false;
};

/// Puts the face's program under the key that its format calls for, into the stream already there if there is one.
void EmbedFontProgram(TPDFDictionary& descriptor, FontFace& face, EmbeddingOptions options);

/// Gives the stream under a key new content; the stream is made, as an indirect object, if there is none.
TPDFDictionary* SetStreamEntry(TPDFDictionary& holder, std::string_view key, std::string content, bool compress);

}  // namespace veldomark
