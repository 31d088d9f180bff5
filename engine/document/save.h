// Writes a document as a whole file, or adds its changes to an existing one as a revision.
//
// Saving leaves the document as it was: a later revision again holds every change since loading.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/xref/byte_source.h"
#include "engine/document/file/writer.h"

namespace veldomark {

class TPDFDocument;

using ProgressHandler = std::function<void(int percent)>;

/// Writes a file that begins at the stream's position, with one classic cross-reference table and no object streams.
/// Objects keep their numbers, and those that were never needed are copied as bytes.
bool SaveToStream(TPDFDocument& document, Stream& output, const ProgressHandler& on_progress = {});
/// On failure an existing file stays as it was.
bool SaveToFile(TPDFDocument& document, const std::filesystem::path& path);
std::string SaveToString(TPDFDocument& document);

struct Revision {
  std::string bytes;
  /// Where its objects lie, counted from the start of `bytes`.
  std::vector<TSmartPDFWriter::Entry> objects;
};

/// The bytes that bring `file` up to date with the document: the changed objects when `file` begins with the loaded
/// bytes, those were sound and the encryption is still theirs; otherwise every object. Empty when `file` holds the
/// loaded bytes alone and nothing has changed.
Revision BuildRevision(TPDFDocument& document, const ByteSource& file);

/// The bytes that AppendToStream would add to `file`, which is left as it is: read in place, the loaded bytes cost
/// nothing to build an update after. Null when refused, as AppendToStream is.
std::optional<std::string> BuildUpdate(TPDFDocument& document, const ByteSource& file);

/// Adds bytes to the end of a file, and cuts it back when that fails.
bool AppendBytes(Stream& file, std::string_view bytes);

/// Refused when the encryption has changed since loading. On failure the file stays as it was.
bool AppendToStream(TPDFDocument& document, Stream& file);
bool AppendToFile(TPDFDocument& document, const std::filesystem::path& path);

}  // namespace veldomark
