// Joins the runs of a page's text into blocks as they arrive. For the forms that blocks are written in, see
// text_output.h, text_lines.h and text_list.h.
#pragma once

#include <span>
#include <string_view>

#include "engine/render/extract/block_grid.h"
#include "engine/render/extract/extraction_options.h"
#include "engine/render/extract/text_block.h"

namespace veldomark {

/// Lengths are in the units of `matrix`, which leads to the page, except the size, which is in points.
struct TextRun {
  Matrix matrix;
  std::u16string_view text;
  std::span<const double> offsets;  ///< Where each character starts; only their differences count.
  Point origin;                     ///< The bottom left corner.
  double width = 0;
  double height = 0;
  double text_size = 0;
  /// How far the glyphs reach below the bottom edge, in the run's own units, where that edge is the baseline.
  double descent = 0;
  TPDFTextColor color;
  std::string_view font_name;
  int obj_number = 0;
  bool new_command = true;  ///< The first run of its operator.
  /// The interpreter's number of the show that drew it; -1 for one of content that is not listed.
  int show = -1;
};

/// What the runs of a page's text are handed to, in the order they are shown.
class TextRunSink {
 public:
  virtual ~TextRunSink() = default;

  virtual const TZovExtractionOptions& Options() const = 0;
  /// Runs are to be cut at blanks, and are never joined across a gap.
  virtual bool SplitWords() const = 0;
  virtual void AddText(TextRun run) = 0;
  /// Whether the next run may be joined to a block.
  virtual void SetNextMatch(bool match) = 0;
};

class TPDFTextFunnel final : public TextRunSink {
 public:
  enum class Unit { kPhrases, kWords };

  explicit TPDFTextFunnel(const TZovExtractionOptions& options = {}, Unit unit = Unit::kPhrases)
      : options_(options), unit_(unit) {}

  const TZovExtractionOptions& Options() const override { return options_; }
  bool SplitWords() const override { return unit_ == Unit::kWords; }
  Unit RunUnit() const { return unit_; }

  /// Drops the run, joins it to a block or makes it a new one.
  void AddText(TextRun run) override;
  void SetNextMatch(bool match) override { match_ = match; }

  /// In the order in which they were begun.
  const std::vector<TPDFTextFunnelBlock>& Blocks() const { return blocks_; }

 private:
  using Block = TPDFTextFunnelBlock;

  bool Filter(TextRun& run) const;
  bool ClipToArea(TextRun& run) const;
  bool IsOverlapping(const TextRun& run) const;
  bool HasSameStyle(const Block& block, const Block& piece) const;
  struct Neighbours;
  Neighbours FindNeighbours(const Block& piece, bool new_command) const;
  double WidestBlank(const Block& piece) const;
  bool Join(const Block& piece, bool new_command);
  void Append(size_t index, const Block& piece);
  /// Joins a piece that ends where the block starts, as a line drawn from the right goes on.
  void AppendLeftward(size_t index, const Block& piece);

  TZovExtractionOptions options_;
  Unit unit_;
  bool match_ = true;
  std::vector<Block> blocks_;
  BlockGrid grid_;
  int last_show_ = -1;                               // The show of the latest run kept.
  bool seen_right_to_left_ = false;                  // Whether a run so far shows a right-to-left letter.
  Block piece_;                                      // The run at hand; a member so that its memory is reused.
  std::optional<std::array<double, 5>> piece_look_;  // Of the run that the piece was last oriented for.
};

}  // namespace veldomark
