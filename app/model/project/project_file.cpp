/*
 * Turns open documents and their views into one stream of fields and back. Writing uses the layout
 * of the running build. Reading takes the build number from the header and hands it to an
 * EntryReader, which picks how texts are decoded, while ReadEntry and SkipSummaries use it to
 * choose an entry's fields. ProjectWriter starts compressing each document as it is added, and
 * Finish collects the results in the order of adding. The stream holds no field names, so a change
 * to what is written needs the matching change in what is read, bound to a build number if older
 * files are to stay readable.
 */
#include "app/model/project/project_file.h"

#include <algorithm>
#include <future>
#include <limits>

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/product.h"

namespace veldomark::app {
namespace {

// The builds at which the layout of a project changed.
constexpr int kLastBuildOfAnsiTexts = 60;
// Both first builds are inclusive: build 55 already has the four extra texts that SkipSummaries
// passes over, and build 78 has the last one too.
constexpr int kFirstBuildWithSummaries = 55;
constexpr int kFirstBuildWithFieldsSummary = 78;
constexpr int kLastBuildWithoutViews = 80;

/// Reads the texts of one build's layout.
class EntryReader {
 public:
  EntryReader(FieldReader& stream, int build) : stream_(stream), build_(build) {}

  QString Text() {
    // Build 60 still reads ANSI here and build 61 does not. Fields that are ANSI in every layout,
    // such as the to-do text, bypass this method and are read from Stream().
    return build_ <= kLastBuildOfAnsiTexts ? AnsiToText(StreamReadAnsiString(stream_)) : StreamReadString(stream_);
  }
  void SkipTexts(int count) {
    for (int i = 0; i < count; ++i) Text();
  }
  FieldReader& Stream() { return stream_; }
  int Build() const { return build_; }

 private:
  FieldReader& stream_;
  int build_;
};

void WriteView(std::string& stream, const ProjectView& view) {
  // This order is the layout of the file and must stay the same as in ReadView: all fields are
  // plain integers, so a swap would load without an error.
  for (const int field : {view.render_box, view.zoom_mode, view.zoom_value, view.columns, view.rows, view.align,
                          view.orientation, view.range_h, view.position_h, view.range_v, view.position_v}) {
    StreamWriteInteger(stream, field);
  }
}

ProjectView ReadView(FieldReader& stream) {
  ProjectView view;
  for (int* field : {&view.render_box, &view.zoom_mode, &view.zoom_value, &view.columns, &view.rows, &view.align,
                     &view.orientation, &view.range_h, &view.position_h, &view.range_v, &view.position_v}) {
    *field = StreamReadInteger(stream);
  }
  return view;
}

void WriteEntry(std::string& stream, const ProjectEntry& entry, std::string_view compressed) {
  StreamWriteString(stream, entry.selected_pages);
  StreamWriteDouble(stream, entry.open_date);
  StreamWriteString(stream, entry.file_format);
  StreamWriteString(stream, entry.file_name);
  StreamWriteString(stream, entry.title);
  StreamWriteAnsiString(stream, compressed);
  StreamWriteAnsiString(stream, TextToAnsi(entry.todo));
  StreamWriteInteger(stream, entry.encrypted ? 1 : 0);
  StreamWriteString(stream, entry.password);
  // The layout has no mark for a missing view, so an entry read from an older build is written
  // with the default view and has one from then on.
  WriteView(stream, entry.view.value_or(ProjectView()));
}

/// The summaries that older builds kept are read afresh from the engine, so they are skipped.
void SkipSummaries(EntryReader& reader) {
  // Build 58 skips five ANSI texts and the rights; build 79 skips six texts and the rights. One
  // field too few or too many would shift everything read after it.
  reader.SkipTexts(1);
  StreamReadAnsiString(reader.Stream());  // The rights.
  if (reader.Build() >= kFirstBuildWithSummaries) reader.SkipTexts(4);
  if (reader.Build() >= kFirstBuildWithFieldsSummary) StreamReadString(reader.Stream());
}

std::optional<ProjectEntry> ReadEntry(EntryReader& reader) {
  FieldReader& stream = reader.Stream();
  ProjectEntry entry;
  entry.selected_pages = reader.Text();
  entry.open_date = StreamReadDouble(stream);
  entry.file_format = reader.Text();
  entry.file_name = reader.Text();
  entry.title = reader.Text();
  auto document = DecompressAnsiString(StreamReadAnsiString(stream));
  entry.todo = AnsiToText(StreamReadAnsiString(stream));
  entry.encrypted = StreamReadInteger(stream) == 1;
  entry.password = reader.Text();
  if (reader.Build() <= kLastBuildWithoutViews) {
    SkipSummaries(reader);
  } else {
    entry.view = ReadView(stream);
  }
  // Failure is tested once, after the last field: whatever was read beyond a failed field is
  // dropped together with the entry.
  if (stream.Failed() || !document) return std::nullopt;
  entry.document = std::move(*document);
  return entry;
}

struct HeaderFields {
  ProjectHeader header;
  int build = 0;
  int count = 0;
};

std::optional<HeaderFields> ReadHeader(FieldReader& stream) {
  StreamReadAnsiString(stream);  // The version text, which the build number sums up.
  HeaderFields fields;
  // The build must be known before the passwords are read, since it decides how they are encoded.
  fields.build = StreamReadInteger(stream);
  EntryReader reader(stream, fields.build);
  fields.header.password = reader.Text();
  fields.header.second_password = reader.Text();
  fields.count = StreamReadInteger(stream);
  if (stream.Failed() || fields.count < 0) return std::nullopt;
  return fields;
}

}  // namespace

ProjectView ProjectView::Checked() const {
  const ProjectView defaults;
  ProjectView view = *this;
  // A value out of range takes the fallback, not the nearest limit: a zoom of 20000 becomes 100,
  // not 10000.
  const auto check = [](int& field, int lowest, int highest, int fallback) {
    if (field < lowest || field > highest) field = fallback;
  };
  constexpr int kAny = std::numeric_limits<int>::max();
  check(view.render_box, 1, 5, defaults.render_box);
  check(view.zoom_mode, 0, 4, defaults.zoom_mode);
  check(view.zoom_value, 1, 10000, defaults.zoom_value);
  check(view.columns, 1, kAny, defaults.columns);
  check(view.rows, 1, kAny, defaults.rows);
  check(view.align, 0, 2, defaults.align);
  check(view.orientation, 0, 3, defaults.orientation);
  // A range of -5 with position 30 ends as 0 and 0. The position is tested first, against the
  // range as stored; a position larger than a positive range is left alone.
  for (auto [range, position] : {std::pair{&view.range_h, &view.position_h}, {&view.range_v, &view.position_v}}) {
    if (*range <= 0 || *position < 0) *position = 0;
    *range = std::max(*range, 0);
  }
  return view;
}

struct ProjectWriter::Pending {
  ProjectEntry entry;
  std::future<std::string> compressed;
};

ProjectWriter::ProjectWriter() = default;

// Tasks may still be reading their documents when a writer is dropped without Finish. After Finish
// the list is empty and there is nothing to wait for.
ProjectWriter::~ProjectWriter() {
  for (const auto& pending : entries_) pending->compressed.wait();
}

void ProjectWriter::Add(ProjectEntry entry) {
  auto pending = std::make_unique<Pending>(std::move(entry));
  // The task holds a reference to the document inside the Pending, not a copy. The Pending lives
  // on the heap, so that reference stays valid when entries_ grows and moves its pointers.
  pending->compressed =
      std::async(std::launch::async, [&document = pending->entry.document] { return CompressAnsiString(document); });
  entries_.push_back(std::move(pending));
}

std::string ProjectWriter::Finish(const ProjectHeader& header) {
  std::string stream;
  StreamWriteAnsiString(stream, kFileVersion);
  StreamWriteInteger(stream, AppBuild());
  StreamWriteString(stream, header.password);
  StreamWriteString(stream, header.second_password);
  StreamWriteInteger(stream, static_cast<int32_t>(entries_.size()));
  // get() blocks until that document is compressed, so entries land in the order of Add, whichever
  // thread ends first. It can be called once per future, which is why the list is cleared
  // afterwards.
  for (const auto& pending : entries_) WriteEntry(stream, pending->entry, pending->compressed.get());
  entries_.clear();
  return stream;
}

std::string WriteProject(const ProjectHeader& header, std::vector<ProjectEntry> entries) {
  ProjectWriter writer;
  for (ProjectEntry& entry : entries) writer.Add(std::move(entry));
  return writer.Finish(header);
}

std::optional<ProjectHeader> ReadProjectHeader(std::string_view file) {
  FieldReader stream(file);
  const auto fields = ReadHeader(stream);
  return fields ? std::optional(fields->header) : std::nullopt;
}

std::optional<ProjectContents> ReadProject(std::string_view file) {
  FieldReader stream(file);
  const auto fields = ReadHeader(stream);
  if (!fields) return std::nullopt;
  ProjectContents contents{fields->header, {}};
  EntryReader reader(stream, fields->build);
  // The count is only an upper limit and reserves no memory. Bytes that follow the last counted
  // entry are ignored.
  while (stream.Remaining() > 0 && std::ssize(contents.entries) < fields->count) {
    auto entry = ReadEntry(reader);
    if (!entry) return std::nullopt;
    contents.entries.push_back(std::move(*entry));
  }
  return contents;
}

}  // namespace veldomark::app
