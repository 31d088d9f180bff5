#include "engine/render/extract/text_funnel.h"

#include <cstring>
#include <utility>

#include "platform/system/bidi.h"

namespace veldomark {
namespace {

using Block = TPDFTextFunnelBlock;

constexpr double kUsualWordGap = 0.7;
// As fractions of the text size.
constexpr double kTouchingDistance = 0.1;
constexpr double kNarrowestBlank = 0.15;
/// Less than this, a run has no width of its own.
constexpr double kNoAdvance = 0.01;
/// In points: how far apart the bottoms of two runs of one line may be.
constexpr double kLineTolerance = 2;
/// In characters.
constexpr size_t kUsualLineLength = 64;
/// The largest shear of the glyph matrix that does not count as rotation.
constexpr double kSlightTurn = 0.005;

double Distance(Point p, Point q) { return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)); }
bool IsTurned(const Matrix& m) { return m.b != 0 || m.c != 0; }
bool IsOnly(std::u16string_view text, char16_t character) { return text.find_first_not_of(character) == text.npos; }
Rect Around(Point p, double dx, double dy) { return {p.x - dx, p.y - dy, p.x + dx, p.y + dy}; }

Rect BoundsOf(const Block& block) {
  return Around(block.bottom_left, 0, 0).Including(block.bottom_right).Including(block.top_right);
}

/// Keeps the characters from `first` to `last`.
void Cut(TextRun& run, size_t first, size_t last) {
  const double start = run.offsets[first] - run.offsets[0];
  const double end = last + 1 < run.text.size() ? run.offsets[last + 1] - run.offsets[0] : run.width;
  run.origin.x += start;
  run.width = end - start;
  run.text = run.text.substr(first, last + 1 - first);
  run.offsets = run.offsets.subspan(first, run.text.size());
}

/// How the glyph matrix turns and slants, and how far the glyphs reach down: what the runs of one operator share.
std::array<double, 5> LookOf(const TextRun& run) {
  return {run.matrix.a, run.matrix.b, run.matrix.c, run.matrix.d, run.descent};
}

/// What the block takes from the look of its run.
void Orient(Block& block, const TextRun& run) {
  const Matrix& m = run.matrix;
  const Point down = m.ApplyLinear({0, run.descent});
  block.descent = std::hypot(down.x, down.y);
  block.direction = {std::rint(m.a * 1e4), std::rint(m.b * 1e4), std::rint(m.c * 1e4), std::rint(m.d * 1e4)};
  block.is_quarter_turn = m.a == 0 && m.b > 0 && m.c < 0 && m.d == 0;
}

/// Everything but what `Orient` sets.
void Place(Block& block, const TextRun& run) {
  const Matrix& m = run.matrix;
  block.bottom_left = m.Apply(run.origin);
  block.bottom_right = m.Apply(run.origin + Point{run.width, 0});
  block.top_right = m.Apply(run.origin + Point{run.width, run.height});
  block.top_left = m.Apply(run.origin + Point{0, run.height});
  block.font_name = run.font_name;
  block.obj_number = run.obj_number;
  block.color = run.color;
  block.text_size = run.text_size;

  const double start = block.is_quarter_turn ? block.bottom_left.y : block.bottom_left.x;
  const double scale = block.is_quarter_turn ? m.b : m.a;
  block.text.clear();
  block.offsets.clear();
  for (size_t i = 0; i < run.text.size(); ++i) {
    if (run.text[i] == 0) continue;
    block.text += run.text[i];
    block.offsets.push_back(start + (run.offsets[i] - run.offsets[0]) * scale);
  }
}

/// From a block to the start of a run; 0 when the run starts on the block's own bottom edge.
double GapTo(const Block& block, Point start) {
  if (start.y != block.bottom_right.y) return Distance(start, block.bottom_right);
  if (start.x > block.bottom_left.x) return std::max(start.x - block.bottom_right.x, 0.0);
  return std::abs(block.bottom_right.x - start.x);
}

/// Whether the piece lies over the block, on its bottom edge.
bool LiesOver(const Block& block, const Block& piece) {
  return piece.bottom_left.x >= block.bottom_left.x && piece.top_right.x <= block.top_right.x &&
         piece.bottom_left.y == block.bottom_left.y;
}

/// The marks that Thai and other scripts set over a letter have no width: shown apart from it, they are pulled back
/// onto it.
bool Advances(const Block& piece) {
  return Distance(piece.bottom_left, piece.bottom_right) > kNoAdvance * piece.text_size;
}

/// A run printed over a block, as for a bold look, is not its continuation; marks set over its last letter are,
/// whether pulled back onto it or shown where it ends, as combining marks of no width are.
bool Continues(const Block& block, const Block& piece) {
  if (!Advances(piece)) return true;
  return !LiesOver(block, piece) && piece.bottom_right != block.bottom_right && piece.top_right != block.top_right;
}

/// In a row, right-to-left letters that a run draws forwards show a word turned round, as most producers draw one:
/// more than a ligature's letters.
constexpr size_t kLettersOfAWord = 3;

bool HoldsRightToLeft(std::u16string_view text) {
  return MayHoldRightToLeft(text) && std::ranges::any_of(text, [](char16_t c) { return IsRightToLeftLetter(c); });
}

/// Whether the text holds a right-to-left word drawn forwards, from its last letter.
bool DrawsRightToLeftForwards(std::u16string_view text) {
  if (!MayHoldRightToLeft(text)) return false;
  size_t row = 0;
  for (const char16_t c : text) {
    row = IsRightToLeftLetter(c) ? row + 1 : 0;
    if (row >= kLettersOfAWord) return true;
  }
  return false;
}

/// Whether the piece, ending where the block starts, goes on with the block leftwards: a right-to-left line drawn
/// glyph by glyph from its right end, each glyph placed left of the one before, whose glyphs then come in reading
/// order. Words drawn forwards, last letter first, are not such a line.
bool ContinuesLeftward(const Block& block, const Block& piece) {
  if (!Advances(piece) || block.is_quarter_turn || DrawsRightToLeftForwards(piece.text)) return false;
  if (block.drawn_leftward) return true;
  return !DrawsRightToLeftForwards(block.text) && (HoldsRightToLeft(piece.text) || HoldsRightToLeft(block.text));
}

}  // namespace

void TPDFTextFunnel::AddText(TextRun run) {
  if (!Filter(run)) return;
  // Bit for bit, since the sign of a zero shows in the direction.
  const std::array<double, 5> look = LookOf(run);
  if (!piece_look_ || std::memcmp(look.data(), piece_look_->data(), sizeof(look)) != 0) {
    Orient(piece_, run);
    piece_look_ = look;
  }
  Place(piece_, run);
  piece_.first_glyph_show = piece_.last_show = run.show;
  seen_right_to_left_ = seen_right_to_left_ || HoldsRightToLeft(piece_.text);
  const bool may_join = std::exchange(match_, true);
  const bool starts_show = std::exchange(last_show_, run.show) != run.show;
  if (may_join && Join(piece_, run.new_command)) return;
  grid_.Cover(blocks_.size(), BoundsOf(piece_));
  Block& block = blocks_.emplace_back();
  if (!SplitWords()) {  // Phrases grow into lines: room for one saves reallocating on the way.
    block.text.reserve(kUsualLineLength);
    block.offsets.reserve(kUsualLineLength);
  }
  block = piece_;
  block.first_show = starts_show ? run.show : -1;
}

bool TPDFTextFunnel::Filter(TextRun& run) const {
  const bool is_finite = run.matrix.IsFinite() && std::isfinite(run.origin.x + run.origin.y + run.width + run.height);
  if (!is_finite || IsOnly(run.text, 0)) return false;
  if (options_.ignore_rotated && std::abs(run.matrix.c) >= kSlightTurn) return false;
  if (options_.trim_whitespace) {
    if (IsOnly(run.text, ' ')) return false;
    Cut(run, run.text.find_first_not_of(' '), run.text.find_last_not_of(' '));
  }
  if (options_.remove_underscore_lines && IsOnly(run.text, '_')) return false;
  if (options_.area && !ClipToArea(run)) return false;
  return !options_.ignore_overlaps || !(IsOnly(run.text, ' ') || IsOverlapping(run));
}

bool TPDFTextFunnel::ClipToArea(TextRun& run) const {
  const Rect& area = *options_.area;
  const Point start = run.matrix.Apply(run.origin);
  if (!options_.trim_chars_outside_area) return area.Contains(start);
  if (start.y <= area.y0 || start.y >= area.y1) return false;

  std::optional<size_t> first;
  size_t last = 0;
  for (size_t i = 0; i < run.text.size(); ++i) {
    const double x = start.x + (run.offsets[i] - run.offsets[0]) * run.matrix.a;
    if (x <= area.x0 || x >= area.x1) continue;
    first = first.value_or(i);
    last = i;
  }
  if (first) Cut(run, *first, last);
  return first.has_value();
}

bool TPDFTextFunnel::IsOverlapping(const TextRun& run) const {
  const Point centre = run.matrix.Apply(run.origin + Point{run.width / 2, run.height / 2});
  // The box of slanted text reaches over the start of the next run.
  const double slack = options_.ignore_rotated && IsTurned(run.matrix) ? 0.1 : 0;
  const auto holds_run = [&](size_t index) {
    const Block& block = blocks_[index];
    Rect box{block.bottom_left.x, block.bottom_left.y, block.top_right.x, block.top_right.y};
    box.x1 -= box.Width() * slack;
    return box.Contains(centre) && (!options_.ignore_duplicates || block.text == run.text);
  };
  return grid_.FindFirst(Around(centre, 0, 0), holds_run).has_value();
}

bool TPDFTextFunnel::HasSameStyle(const Block& block, const Block& piece) const {
  return (options_.ignore_blocks || block.direction == piece.direction) &&
         (options_.ignore_color || block.color == piece.color) &&
         (options_.ignore_font || block.font_name == piece.font_name);
}

/// The blocks that a piece may join, each the lowest of its kind.
struct TPDFTextFunnel::Neighbours {
  std::optional<size_t> touching;  ///< Whose end the piece starts at.
  /// On the piece's line, ending within reach of it: the word that it goes on with, which comes before an earlier
  /// word that also ends within reach.
  std::optional<size_t> preceding;
  /// Whose start the piece ends at, drawn from the right.
  std::optional<size_t> leftward;
};

TPDFTextFunnel::Neighbours TPDFTextFunnel::FindNeighbours(const Block& piece, bool new_command) const {
  const size_t none = blocks_.size();
  const size_t latest = blocks_.size() - 1;
  const double touch_reach = piece.text_size * kTouchingDistance;
  const double reach = WidestBlank(piece);
  const double word_reach = kNarrowestBlank * reach;
  const auto touches = [&](size_t index) {
    return GapTo(blocks_[index], piece.bottom_left) < touch_reach && HasSameStyle(blocks_[index], piece);
  };
  const auto is_in_line = [&](size_t index) {
    return std::abs(blocks_[index].bottom_right.y - piece.bottom_left.y) < kLineTolerance &&
           HasSameStyle(blocks_[index], piece);
  };

  // The searches of the grid share one pass, over an area that holds the areas of both.
  const bool touching_anywhere = !options_.special_match;
  const bool preceding_anywhere = !options_.command_blocks;
  size_t touching = none, same_word = none, within_reach = none;
  if (touching_anywhere || preceding_anywhere) {
    const double across = std::max(touch_reach, reach);
    const double up = std::max(touch_reach, kLineTolerance);
    grid_.ForEachNear(Around(piece.bottom_left, across, up), [&](size_t index) {
      if (touching_anywhere && index < touching && touches(index)) touching = index;
      if (!preceding_anywhere || (index >= same_word && index >= within_reach) || !is_in_line(index)) return;
      const double distance = Distance(blocks_[index].bottom_right, piece.bottom_left);
      if (distance < word_reach) same_word = std::min(same_word, index);
      if (distance < reach) within_reach = std::min(within_reach, index);
    });
  }
  if (!touching_anywhere && touches(latest)) touching = latest;
  if (!preceding_anywhere && !new_command && is_in_line(latest)) same_word = latest;

  // A line drawn from the right goes on at its left end, or a blank left of it: looked for only once the page shows
  // right-to-left letters.
  size_t leftward = none;
  if (touching == none && seen_right_to_left_) {
    double nearest = reach;
    const auto consider = [&](size_t index) {
      const Block& block = blocks_[index];
      const double distance = Distance(block.bottom_left, piece.bottom_right);
      const bool left_of = piece.bottom_right.x <= block.bottom_left.x + touch_reach;
      const bool in_line = std::abs(block.bottom_left.y - piece.bottom_right.y) < kLineTolerance;
      if (distance >= nearest || !(distance < touch_reach || (left_of && in_line))) return;
      if (!HasSameStyle(block, piece) || !ContinuesLeftward(block, piece)) return;
      nearest = distance;
      leftward = index;
    };
    if (!touching_anywhere) {
      consider(latest);
    } else {
      grid_.ForEachNear(Around(piece.bottom_right, reach, std::max(touch_reach, kLineTolerance)), consider);
    }
  }

  const auto found = [none](size_t index) { return index < none ? std::optional(index) : std::nullopt; };
  return {found(touching), found(same_word < none ? same_word : within_reach), found(leftward)};
}

double TPDFTextFunnel::WidestBlank(const Block& piece) const {
  return piece.text_size * options_.word_gap / kUsualWordGap;
}

bool TPDFTextFunnel::Join(const Block& piece, bool new_command) {
  if (blocks_.empty()) return false;
  const auto [touching, preceding, leftward] = FindNeighbours(piece, new_command);
  if (touching) {
    if (!Continues(blocks_[*touching], piece)) return false;
    Append(*touching, piece);
    return true;
  }
  if (leftward) {
    Block& block = blocks_[*leftward];
    if (Distance(block.bottom_left, piece.bottom_right) >= kNarrowestBlank * WidestBlank(piece)) {
      if (SplitWords()) return false;
      block.text += ' ';
      block.offsets.push_back(piece.bottom_right.x);  // The blank lies between the piece and the block.
    }
    AppendLeftward(*leftward, piece);
    return true;
  }
  if (!preceding) return false;
  Block& block = blocks_[*preceding];
  const double old_end = block.is_quarter_turn ? block.bottom_right.y : block.bottom_right.x;
  const size_t old_length = block.text.size();
  if (Distance(block.bottom_right, piece.bottom_left) >= kNarrowestBlank * WidestBlank(piece)) {
    if (SplitWords()) return false;
    block.text += ' ';
    block.offsets.push_back(old_end);
  }
  Append(*preceding, piece);
  if (SplitWords() && old_length < block.offsets.size()) block.offsets[old_length] = old_end;
  return true;
}

void TPDFTextFunnel::Append(size_t index, const Block& piece) {
  Block& block = blocks_[index];
  block.last_show = piece.last_show;
  block.text += piece.text;
  block.offsets.insert(block.offsets.end(), piece.offsets.begin(), piece.offsets.end());
  if (Advances(piece) || !LiesOver(block, piece)) {  // Marks leave the end where their letter put it.
    block.bottom_right = piece.bottom_right;
    block.top_right = piece.top_right;
  }
  block.descent = std::max(block.descent, piece.descent);
  grid_.Cover(index, BoundsOf(block));
}

void TPDFTextFunnel::AppendLeftward(size_t index, const Block& piece) {
  Block& block = blocks_[index];
  block.last_show = piece.last_show;
  block.text += piece.text;
  block.offsets.insert(block.offsets.end(), piece.offsets.begin(), piece.offsets.end());
  block.bottom_left = piece.bottom_left;
  block.top_left = piece.top_left;
  block.drawn_leftward = true;
  block.descent = std::max(block.descent, piece.descent);
  grid_.Cover(index, BoundsOf(block));
}

}  // namespace veldomark
