#include "engine/render/extract/text_lines.h"

#include <map>
#include <utility>

#include "platform/system/bidi.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

// In points.
constexpr int kRows = 10000;
constexpr int kTallestAnchor = 175;
constexpr int kAllowedOverlap = 5;
constexpr double kWidestPage = 14400;
/// The grid is wider than the page, because small type needs more columns than it covers.
constexpr int kGridWidthInPages = 4;

struct Token {
  const TPDFTextFunnelBlock* block;
  IntRect box;
  Token* right = nullptr;
  bool has_left = false;

  int Centre() const { return box.y0 + RoundNearest(box.Height() / 2.0); }
};

/// A token that is the first to reach its rows from the left, and so begins a line.
struct Anchor {
  Token* token;
  Token* line_end;
};

using AnchorsByCentre = std::map<int, Anchor>;

AnchorsByCentre FindAnchors(std::vector<Token>& tokens) {
  AnchorsByCentre anchors;
  std::vector<char> claimed(kRows);
  for (Token& token : tokens) {
    if (token.box.Height() > kTallestAnchor) continue;
    int rows = 0;
    for (int row = std::max(token.box.y0, 0); row <= std::min(token.box.y1, kRows - 1); ++row)
      rows += !std::exchange(claimed[row], true);
    if (rows > 0 && 2 * rows > token.box.Height()) anchors.try_emplace(token.Centre(), Anchor{&token, &token});
  }
  return anchors;
}

/// Of two that are equally near, the one further left.
Anchor* NearestAnchor(AnchorsByCentre& anchors, int centre) {
  if (anchors.empty()) return nullptr;
  const auto rank = [centre](AnchorsByCentre::iterator anchor) {
    return std::pair(std::abs(anchor->first - centre), anchor->second.token);
  };
  auto nearest = anchors.lower_bound(centre);
  if (nearest == anchors.end() || (nearest != anchors.begin() && rank(std::prev(nearest)) < rank(nearest))) --nearest;
  return rank(nearest).first < kRows - 1 ? &nearest->second : nullptr;
}

/// Hangs each token on the end of the nearest anchor's line, unless it overlaps that end.
void SetTokenAdjacency(std::vector<Token>& tokens) {
  AnchorsByCentre anchors = FindAnchors(tokens);
  for (Token& token : tokens) {
    Anchor* anchor = NearestAnchor(anchors, token.Centre());
    if (!anchor || anchor->token == &token) continue;
    Token*& end = anchor->line_end;
    if (end->box.x1 >= token.box.x0 + kAllowedOverlap) continue;
    end->right = &token;
    token.has_left = true;
    end = &token;
  }
}

/// Appends the line to `text`, its tokens in their columns, without blanks at its end.
void LayOutLine(const Token& first, double column_width, size_t grid_width, std::u16string& text) {
  const size_t line_start = text.size();
  int64_t last_written = -1;
  int previous_right = -1;
  for (const Token* token = &first; token; token = token->right) {
    int64_t column = RoundNearest(token->box.x0 / column_width);
    if (column <= last_written + 1) {
      column = last_written + (token->box.x0 - previous_right <= token->box.Height() / column_width ? 1 : 2);
    }
    text.resize(line_start + std::min(static_cast<size_t>(column + 1), grid_width), ' ');
    const std::u16string_view drawn = token->block->text;
    std::u16string turned;
    // A line drawn from the right comes in reading order already.
    const bool turn = !token->block->drawn_leftward && MayHoldRightToLeft(drawn);
    const std::u16string_view read = turn ? (turned = ReadingOrder(drawn).text) : drawn;
    text += read;
    last_written = column + std::ssize(read);
    previous_right = token->box.x1;
  }
  const size_t last = text.find_last_not_of(' ');
  text.resize(last == text.npos || last < line_start ? line_start : last + 1);
}

}  // namespace

std::u16string CreateTextLines(const TPDFTextFunnel& funnel, const OutputFrame& frame) {
  std::vector<Token> tokens;
  for (const TPDFTextFunnelBlock& block : funnel.Blocks())
    tokens.push_back({&block, BoxFromTop(block, frame.page_height)});
  std::ranges::stable_sort(tokens, {}, [](const Token& token) { return std::pair(token.box.x0, token.box.y0); });
  SetTokenAdjacency(tokens);

  std::vector<const Token*> starts;
  for (const Token& token : tokens) {
    if (!token.has_left) starts.push_back(&token);
  }
  std::ranges::stable_sort(starts, {}, [](const Token* token) { return token->box.y0; });

  const TZovExtractionOptions& options = funnel.Options();
  const size_t grid_width =
      kGridWidthInPages * ClampToInt(std::min(frame.page_width, kWidestPage) / options.horz_scale_factor, 0);
  std::u16string text;
  int row = 1;
  for (const Token* start : starts) {
    const int wanted_row = std::min(RoundNearest(start->box.y0 / options.vert_scale_factor), kRows);
    for (int empty = row + 1; empty < wanted_row; ++empty) text += u"\r\n";
    row = std::max(row, wanted_row) + 1;
    LayOutLine(*start, options.horz_scale_factor, grid_width, text);
    text += u"\r\n";
  }
  return text;
}

}  // namespace veldomark
