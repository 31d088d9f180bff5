/*
 * Keeps the last view of each document under its digest, in memory and in a file of dated records.
 * Construction reads the file, and Save reads it again before writing, so records that reached the
 * file in between are merged rather than overwritten. Where both sides have a digest, the later
 * date wins.
 */
#include "app/model/documents/remembered_views.h"

#include <QDateTime>

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/tree_stream.h"
#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

double Now() {
  constexpr double kMillisecondsPerDay = 86'400'000;
  const QDateTime now = QDateTime::currentDateTime();
  // Days since 30 December 1899, with the local time as a fraction: 1 January 1900 at 06:00 gives
  // 2.25.
  return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
}

void WriteView(std::string& stream, const TViewItem& view) {
  const ViewLayout& layout = view.layout;
  // ReadView takes the fields in this same order, so the two must change together.
  for (const int field : {layout.columns, layout.rows, view.scroll_pos_h, view.scroll_pos_v, view.scroll_range_h,
                          view.scroll_range_v, static_cast<int>(layout.zoom_mode), layout.zoom_value,
                          static_cast<int>(layout.align), static_cast<int>(layout.orientation)}) {
    StreamWriteInteger(stream, field);
  }
}

std::optional<TViewItem> ReadView(FieldReader& stream) {
  bool valid = true;
  const auto read = [&]<typename Field>(Field& field, Field lowest, Field highest) {
    // Reading goes on after a bad value, but one field out of range rejects the whole view.
    field = static_cast<Field>(StreamReadInteger(stream));
    valid &= field >= lowest && field <= highest;
  };
  constexpr int kAny = std::numeric_limits<int>::max();
  TViewItem view;
  for (int* count : {&view.layout.columns, &view.layout.rows}) read(*count, 1, kAny);
  for (int* pixels : {&view.scroll_pos_h, &view.scroll_pos_v, &view.scroll_range_h, &view.scroll_range_v})
    read(*pixels, 0, kAny);
  read(view.layout.zoom_mode, TZoomMode::kOriginalSize, TZoomMode::kCustom);
  read(view.layout.zoom_value, kSmallestZoom, kLargestZoom);
  read(view.layout.align, TPagesAlign::kLeft, TPagesAlign::kRight);
  read(view.layout.orientation, TPagesOrientation::k0, TPagesOrientation::k270);
  return valid ? std::optional(view) : std::nullopt;
}

}  // namespace

RememberedViews::RememberedViews(QString path) : path_(std::move(path)) { MergeFile(); }

void RememberedViews::MergeFile() {
  const auto nodes = LoadTreeStream(ReadFileBytes(path_).value_or(""));
  if (!nodes) return;
  for (const TreeStreamNode& node : *nodes) {
    FieldReader stream(node.payload);
    const double date = StreamReadDouble(stream);
    const QString digest = StreamReadString(stream);
    const auto view = ReadView(stream);
    // A date that is not a number would upset the comparison below and the sort in Save.
    if (!view || digest.isEmpty() || !std::isfinite(date)) continue;
    const auto known = records_.find(digest);
    // On equal dates the record in memory stays.
    if (known == records_.end() || known->second.date < date) records_[digest] = {date, *view};
  }
}

std::optional<TViewItem> RememberedViews::Find(const QString& digest) const {
  const auto found = records_.find(digest);
  return found == records_.end() ? std::nullopt : std::optional(found->second.view);
}

void RememberedViews::Remember(const QString& digest, const TViewItem& view) {
  if (!digest.isEmpty()) records_[digest] = {Now(), view};
}

void RememberedViews::Rename(const QString& old_digest, const QString& new_digest) {
  // The record keeps its date and replaces one already under new_digest; an unknown old_digest
  // changes nothing.
  if (auto record = records_.extract(old_digest)) records_[new_digest] = record.mapped();
}

bool RememberedViews::Save(int limit) {
  MergeFile();
  std::vector<std::pair<QString, Record>> sorted(records_.begin(), records_.end());
  std::ranges::stable_sort(sorted, {}, [](const auto& entry) { return entry.second.date; });
  // The oldest come first, so with 5 records and a limit of 3 the first 2 go. The clamp turns a
  // negative limit into 0 and a limit of 10 into 5. Only the file is shortened; records_ keeps
  // them all.
  sorted.erase(sorted.begin(), sorted.end() - std::clamp<qsizetype>(limit, 0, std::ssize(sorted)));

  std::vector<TreeStreamNode> nodes;
  for (const auto& [digest, record] : sorted) {
    std::string& payload = nodes.emplace_back().payload;
    StreamWriteDouble(payload, record.date);
    StreamWriteString(payload, digest);
    WriteView(payload, record.view);
  }
  return WriteFileBytes(path_, SaveTreeStream(nodes));
}

}  // namespace veldomark::app
