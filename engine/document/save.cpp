/*
 * Two routes lead out of here: SaveToStream writes every object as a fresh file, and BuildRevision
 * makes the bytes that go after an existing one. SaveToFile and SaveToString wrap the first, while
 * BuildUpdate and the Append functions wrap the second. Both routes flush the document's
 * components before they ask for object numbers. SourceIntact is asked only after the objects are
 * written, because their text may come from the source while the writing goes on.
 */
#include "engine/document/save.h"

#include "engine/document/document.h"
#include "engine/document/file/object_serializer.h"
#include "engine/document/file/reader.h"
#include "engine/document/loading.h"
#include "platform/system/files.h"

namespace veldomark {
namespace {

// An object whose text is empty is passed over, so the writer gets no entry for it.
void WriteObjects(TPDFDocument& document, std::span<const int> numbers, TSmartPDFWriter& writer,
                  const ProgressHandler& on_progress = {}) {
  ObjectSerializer serializer(document);
  size_t done = 0;
  for (const int number : numbers) {
    const std::string_view text = serializer.Text(number);
    if (!text.empty()) writer.AddObject(number, document.Objects().GenNum(number), text);
    // Skipped objects count as done too. Three objects report 33, 66 and 100; an empty list never
    // gets here, so nothing is divided by zero.
    if (on_progress) on_progress(static_cast<int>(++done * 100 / numbers.size()));
  }
}

// Compares piece by piece, so that neither file has to be held in memory whole. An empty source
// matches any file.
bool BeginsWith(const ByteSource& file, const ByteSource& source) {
  constexpr int64_t kPieceSize = 1 << 20;
  if (file.Size() < source.Size()) return false;
  if (file.SharesStart(source)) return true;
  std::string file_buffer, source_buffer;
  for (int64_t position = 0; position < source.Size(); position += kPieceSize) {
    const std::string_view piece = source.Read(position, kPieceSize, source_buffer);
    // Asks for just as many bytes as the source gave, so what a longer file holds after the
    // source's end does not count.
    if (file.Read(position, std::ssize(piece), file_buffer) != piece) return false;
  }
  return true;
}

/// Whether the trailer says what the newest section of the loaded file says.
bool HasStoredTrailer(TPDFDocument& document, const TSmartPDFReader& reader) {
  // The stored trailer is parsed into a structure of its own, apart from the document's objects,
  // and compared as written text.
  TPDFStructure scratch;
  return ReadTrailer(reader.Index(), scratch)->Output() == document.Trailer().Output();
}

}  // namespace

bool SaveToStream(TPDFDocument& document, Stream& output, const ProgressHandler& on_progress) {
  document.FlushComponents();
  // The negative start makes the new file's first byte position 0: in a stream that already stands
  // at 500, positions count from -500 + 500.
  TSmartPDFWriter writer(output, -output.Position());
  writer.New(document.Version(), document.Settings().header_comments);
  WriteObjects(document, document.Objects().Numbers(), writer, on_progress);
  if (!document.SourceIntact()) return false;  // Objects read from a file rewritten underneath would be saved wrong.
  writer.AddTrailer(XRefForm::kTable, {.entries = TrailerEntries(document)});
  if (!output.Flush()) return false;
  document.SetSourceFileSize(writer.Position());
  return true;
}

bool SaveToFile(TPDFDocument& document, const std::filesystem::path& path) {
  const std::unique_ptr<FileReplacement> file = FileReplacement::Begin(path);
  // Commit comes last, so a save that fails midway never replaces the file.
  return file && SaveToStream(document, file->Output()) && file->Commit();
}

std::string SaveToString(TPDFDocument& document) {
  MemoryStream output;
  return SaveToStream(document, output) ? output.TakeBytes() : std::string();
}

Revision BuildRevision(TPDFDocument& document, const ByteSource& file) {
  document.FlushComponents();

  const ObjectTable& objects = document.Objects();
  const TSmartPDFReader* reader = document.Reader();
  TrailerContent trailer{.entries = TrailerEntries(document), .highest_earlier_number = objects.MaxObjNum()};
  std::vector<int> numbers;
  int64_t origin = ReadFileHeader(file).value_or(FileHeader()).position;
  XRefForm form = XRefForm::kTable;
  // An update points back to the loaded file's cross-reference section and leaves unchanged
  // objects where they lie. So that section must have been usable without repair, the old objects
  // must still fit the encryption, and the loaded bytes must really be at the start of `file`.
  const bool updates_loaded_bytes =
      reader && !reader->Repaired() && !document.Security().ChangedSinceLoading() && BeginsWith(file, reader->Source());
  if (!updates_loaded_bytes) {
    numbers = objects.Numbers();
  } else {
    numbers = objects.ChangedNumbers();
    // The loaded file itself needs no update that changes nothing, and a signature then still covers all of it. Bytes
    // that others added after it do need one, which takes them back to the document.
    if (numbers.empty() && file.Size() == reader->Source().Size() && HasStoredTrailer(document, *reader)) return {};
    trailer.previous = reader->Index().LastXRefPos();
    origin = reader->Index().Offset();
    if (reader->Index().HasXRefStream()) form = XRefForm::kStream;
  }

  MemoryStream output;
  // Positions count from the file's header, not from its first byte. With 10,000 bytes and a
  // header at 20, start is 9,980; an object 51 bytes into the output is recorded at 10,031, and
  // the loop at the end turns that back into 51.
  const int64_t start = file.Size() - origin;
  TSmartPDFWriter writer(output, start);
  std::string buffer;
  const std::string_view last_byte = file.Read(file.Size() - 1, 1, buffer);
  // Keeps the first object off the file's last line. The line feed belongs to the revision's
  // bytes, so the positions include it.
  if (form == XRefForm::kStream || (last_byte != "\n" && last_byte != "\r")) output.Write("\n");
  WriteObjects(document, numbers, writer);
  writer.AddTrailer(form, trailer);

  Revision revision{output.TakeBytes(), {writer.Entries().begin(), writer.Entries().end()}};
  for (TSmartPDFWriter::Entry& entry : revision.objects) entry.position -= start;
  return revision;
}

bool AppendBytes(Stream& file, std::string_view bytes) {
  const int64_t former_size = file.Size();
  auto* on_disk = dynamic_cast<FileStream*>(&file);
  file.SeekToEnd();
  // A file on disk must pass Sync, another stream only Flush. If that step fails, the bytes are
  // cut off again even though the write itself went through.
  if (file.Write(bytes) && (on_disk ? on_disk->Sync() : file.Flush())) return true;
  file.SetSize(former_size);
  return false;
}

// BuildRevision would answer changed encryption with a full set of objects; here it is a refusal.
// An empty string is no refusal: it means that nothing needs adding.
std::optional<std::string> BuildUpdate(TPDFDocument& document, const ByteSource& file) {
  if (document.Security().ChangedSinceLoading()) return std::nullopt;
  Revision revision = BuildRevision(document, file);
  if (!document.SourceIntact()) return std::nullopt;
  return std::move(revision.bytes);
}

bool AppendToStream(TPDFDocument& document, Stream& file) {
  // The update is complete in memory before the first byte is written, so a refusal leaves the
  // file untouched.
  const std::optional<std::string> update = BuildUpdate(document, ByteSource(file));
  if (!update || !AppendBytes(file, *update)) return false;
  document.SetSourceFileSize(file.Size());
  return true;
}

bool AppendToFile(TPDFDocument& document, const std::filesystem::path& path) {
  const std::unique_ptr<FileStream> file = FileStream::OpenForUpdate(path);
  return file && AppendToStream(document, *file);
}

}  // namespace veldomark
