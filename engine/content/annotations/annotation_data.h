// The files and sounds that annotations carry. What is missing gives an empty result.
#pragma once

#include <string>

namespace veldomark {

class TPDFDictionary;
class TPDFStream;

/// The data of a file specification, which may be null.
TPDFStream* EmbeddedStreamOf(const TPDFDictionary* specification);

/// As the document gives it, so it may hold folders.
std::u16string GetEmbeddedFileName(const TPDFDictionary& annotation);
std::string GetAttachedFile(const TPDFDictionary& annotation);

std::string GetSoundSamples(const TPDFDictionary& annotation);
/// A RIFF file. Only for signed samples of 8 or 16 bits in one or two channels.
std::string GetSoundAsWave(const TPDFDictionary& annotation);

}  // namespace veldomark
