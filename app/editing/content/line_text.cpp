#include "app/editing/content/line_text.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "app/editing/content/page_object.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

/// Two texts of a line stand apart, and read with a blank between them, where the gap from the end of one to the
/// start of the next is wider than this share of the size of the next.
constexpr double kGapShare = 0.2;

double Along(Point p, const ListedLine& line) {
  const Point off = p - line.origin;
  return off.x * line.direction.x + off.y * line.direction.y;
}

/// The run that the listing has the text start with; null for a text that it does not place.
const ListedText* FirstRunOf(const PageObject& object, const PageObjectListing& listing) {
  if (object.kind != ObjectKind::kText || object.listed.kind != ListedPlace::Kind::kText) return nullptr;
  const int index = object.listed.index;
  return index >= 0 && index < std::ssize(listing.texts) ? &listing.texts[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

LineText::LineText(std::span<const int> objects, std::span<const QString> texts, std::span<const bool> apart) {
  for (std::size_t i = 0; i < objects.size() && i < texts.size(); ++i) {
    Append(objects[i], texts[i], i < apart.size() && apart[i]);
  }
}

void LineText::Append(int object, const QString& text, bool apart) {
  if (apart && !parts_.empty()) text_ += u' ';
  parts_.push_back({object, text_.size(), text.size()});
  text_ += text;
}

LineText LineText::Of(std::span<const PageObject> objects, const PageObjectListing& listing, int object) {
  if (object < 0 || object >= std::ssize(objects)) return {};
  const PageObject& own = objects[static_cast<std::size_t>(object)];
  const ListedText* first = FirstRunOf(own, listing);
  // A text that a field or an annotation shows is its owner's alone.
  if (!first || own.shown || first->line < 0 || first->line >= std::ssize(listing.lines)) {
    const QString text = own.title;
    return LineText(std::span(&object, 1), std::span(&text, 1), {});
  }
  const ListedLine& line = listing.lines[static_cast<std::size_t>(first->line)];
  // Each text on the line by where it starts and ends along it, and the size of its text.
  std::vector<std::tuple<double, double, double, int>> on_line;
  for (int i = 0; i < std::ssize(objects); ++i) {
    const PageObject& other = objects[static_cast<std::size_t>(i)];
    const ListedText* run = i == object ? first : FirstRunOf(other, listing);
    if (!run || run->line != first->line || (i != object && (!other.editable || other.shown))) continue;
    const ListedRunPlace place = listing.PlaceOf(*run);
    on_line.emplace_back(Along(place.start, line), Along(other.corners.bottom_right, line), place.size, i);
  }
  std::ranges::sort(on_line);
  LineText text;
  double end = 0;
  for (const auto& [start, stop, size, i] : on_line) {
    text.Append(i, objects[static_cast<std::size_t>(i)].title, start - end > kGapShare * size);
    end = stop;
  }
  return text;
}

std::vector<LineText::Selected> LineText::Selection(qsizetype from, qsizetype to) const {
  std::vector<Selected> selected;
  for (const Part& part : parts_) {
    const qsizetype start = std::max(from, part.start), end = std::min(to, part.End());
    if (start < end) selected.push_back({part.object, start - part.start, end - part.start});
  }
  return selected;
}

const LineText::Part* LineText::PartOf(int object) const {
  const auto it = std::ranges::find(parts_, object, &Part::object);
  return it == parts_.end() ? nullptr : &*it;
}

const LineText::Part* LineText::PartAt(qsizetype at) const {
  const auto after = std::ranges::find_if(parts_, [&](const Part& part) { return at <= part.End(); });
  if (after != parts_.end()) return &*after;
  return parts_.empty() ? nullptr : &parts_.back();
}

std::vector<LineText::Retyped> LineText::Edit(const QString& edited, qsizetype caret, int prefer) const {
  const qsizetype old_size = text_.size(), new_size = edited.size();
  caret = std::clamp<qsizetype>(caret, 0, new_size);
  // The stretch that differs, its end found first and no nearer the end than the caret, so that a character typed
  // beside an equal one goes where it was typed.
  qsizetype suffix = 0;
  while (suffix < std::min(old_size, new_size - caret) && text_[old_size - 1 - suffix] == edited[new_size - 1 - suffix])
    ++suffix;
  qsizetype prefix = 0;
  while (prefix < std::min(old_size, new_size) - suffix && text_[prefix] == edited[prefix]) ++prefix;
  const qsizetype from = prefix, to = old_size - suffix;
  const QString put = edited.mid(prefix, new_size - suffix - prefix);
  if (from == to && put.isEmpty()) return {};

  // What is put in goes on with the part that ends at the stretch or holds its start, as a typed character takes on
  // the text before the caret, unless the caret was put at the start of the next; else into the part that the
  // stretch starts before.
  const Part* into = nullptr;
  for (const Part& part : parts_) {
    if (part.start < from && from <= part.End()) into = &part;
  }
  // Between two parts, the one the caret was put in.
  if (const Part* preferred = PartOf(prefer); preferred && preferred->start == from && (!into || into->End() == from))
    into = preferred;
  const auto touched = [&](const Part& part) { return part.start < to && part.End() > from; };
  if (!into) {
    const auto next = std::ranges::find_if(parts_, [&](const Part& part) { return part.End() > from; });
    if (next != parts_.end() && (touched(*next) || !put.isEmpty())) into = &*next;
    if (!into && !parts_.empty() && !put.isEmpty()) into = &parts_.back();
  }
  std::vector<Retyped> retyped;
  for (const Part& part : parts_) {
    const bool receives = &part == into && !put.isEmpty();
    if (!touched(part) && !receives) continue;
    QString text = text_.mid(part.start, std::clamp<qsizetype>(from - part.start, 0, part.size));
    if (receives) text += put;
    if (to < part.End()) text += text_.mid(std::max(to, part.start), part.End() - std::max(to, part.start));
    retyped.push_back({part.object, text});
  }
  return retyped;
}

}  // namespace veldomark::app
