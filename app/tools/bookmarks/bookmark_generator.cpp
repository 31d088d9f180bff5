/*
 * Creates bookmarks from the text of a document by comparing its blocks with the levels the user
 * has described. BuildRun goes through the pages in order, reads the blocks of each with
 * ReadTextBlocks and passes them to one BookmarkGenerator. The generator keeps its state across
 * pages: the titles known at each depth, to avoid duplicates, and the last bookmark at each depth,
 * which becomes the parent of the next deeper one. The page must be selected in the engine before
 * its blocks are read.
 */
#include "app/tools/bookmarks/bookmark_generator.h"

#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

enum : int { kTextBlocks = 3 };

/// Tolerances are typed with two or four decimals; a bound that they reach exactly must still match.
constexpr double kSlack = 1e-9;

// The slack grows with the target, as rounding errors do. For a target of 0.8 and a tolerance of
// 0.1 the computed lower bound is slightly above 0.7, and a value of 0.7 would fail without it.
bool Within(double value, double target, double tolerance) {
  const double slack = kSlack * std::max(1.0, std::abs(target));
  return value >= target - tolerance - slack && value <= target + tolerance + slack;
}

QColor BlockColor(TZaltoPDF& engine, int list, int index) {
  const auto component = [&](int i) { return engine.GetTextBlockColor(list, index, i); };
  const auto channel = [](double value) { return std::clamp(RoundNearest(value * 255), 0, 255); };
  switch (engine.GetTextBlockColorType(list, index)) {
    case 3:
      return QColor(channel(component(0)), channel(component(1)), channel(component(2)));
    // CMYK: each ink is inverted and darkened by black. Components 0, 1, 1, 0.2 give a black
    // factor of 0.8 and the colour (204, 0, 0).
    case 4: {
      const double black = 1 - component(3);
      return QColor(channel((1 - component(0)) * black), channel((1 - component(1)) * black),
                    channel((1 - component(2)) * black));
    }
    default:
      return Qt::black;
  }
}

// Lists a level before its children, and Match tries them in that order, so the outer level wins
// when both fit. The entries point into levels, which must outlive the generator.
void Flatten(const std::vector<LevelNode>& levels, int depth, std::vector<BookmarkGenerator::Level>& flat) {
  for (const LevelNode& node : levels) {
    flat.push_back({&node.level, depth});
    Flatten(node.children, depth + 1, flat);
  }
}

}  // namespace

std::vector<TextBlock> ReadTextBlocks(TZaltoPDF& engine, const ExtractionSettings& user_settings) {
  SetEditorTextExtraction(engine, 0);
  std::vector<TextBlock> blocks;
  // A list number of 0 means that no blocks were extracted; the user's settings are still restored
  // below.
  if (const int list = engine.ExtractPageTextBlocks(kTextBlocks)) {
    const int count = engine.GetTextBlockCount(list);
    blocks.reserve(std::max(count, 0));
    for (int i = 1; i <= count; ++i) {
      QPolygonF corners;
      for (int corner = 0; corner < 4; ++corner) {
        // Bounds are numbered from 1 in pairs: corner 0 reads 1 and 2, corner 3 reads 7 and 8. The
        // last corner also serves as the position of the block.
        corners << QPointF(engine.GetTextBlockBound(list, i, 2 * corner + 1),
                           engine.GetTextBlockBound(list, i, 2 * corner + 2));
      }
      blocks.push_back({FromWide(engine.GetTextBlockText(list, i)), FromWide(engine.GetTextBlockFontName(list, i)),
                        engine.GetTextBlockFontSize(list, i), corners[3].x(), corners[3].y(),
                        BlockColor(engine, list, i), corners});
    }
    engine.ReleaseTextBlocks(list);
  }
  // Must be reached on every path, as the extraction settings changed at the top stay in the
  // engine otherwise.
  ApplyTextExtractionSettings(engine, user_settings);
  return blocks;
}

BookmarkGenerator::BookmarkGenerator(BookmarkTree& tree, const std::vector<LevelNode>& levels) : tree_(tree) {
  Flatten(levels, 0, levels_);
  // Bookmarks already in the tree count as if this run had made them: their titles are not added
  // again at the same depth, and new ones can be placed under them.
  tree_.ForEach([&](BookmarkNode& node) {
    const auto depth = static_cast<size_t>(BookmarkTree::Depth(&node));
    if (titles_.size() <= depth) titles_.resize(depth + 1);
    titles_[depth].insert(node.data.title);
    if (last_.size() <= depth) last_.resize(depth + 1);
    last_[depth] = &node;
  });
}

// Returns the first level whose enabled criteria all hold; a level with none enabled accepts any
// block. previous_ is the title of the last bookmark created, not the last block read.
std::optional<BookmarkGenerator::Level> BookmarkGenerator::Match(const TextBlock& block) const {
  for (const Level& candidate : levels_) {
    const TBuildLevelNode& level = *candidate.level;
    if (level.use_font && block.font != level.font_name) continue;
    if (level.use_size && !Within(block.size, level.font_size, level.font_size_tol)) continue;
    if (level.use_indent && !Within(block.x, level.indent, level.indent_tol)) continue;
    if (level.use_color && block.color.rgb() != level.text_color.rgb()) continue;
    if (level.ignore_repeated && block.text == previous_) continue;
    return candidate;
  }
  return std::nullopt;
}

void BookmarkGenerator::AddPage(int page, double width, double height, const std::vector<TextBlock>& blocks) {
  for (const TextBlock& block : blocks) {
    const auto match = Match(block);
    if (!match) continue;
    const auto depth = static_cast<size_t>(match->depth);
    // A title is used once per depth in the whole tree, even under different parents.
    if (depth < titles_.size() && titles_[depth].contains(block.text)) continue;
    // With last_ holding one depth, a block of depth 1 finds its parent in last_[0], while depth 2
    // would read past the end and gets null.
    BookmarkNode* parent = depth == 0 || depth > last_.size() ? nullptr : last_[depth - 1];
    if (depth > 0 && !parent) continue;  // No heading of the level above it yet.
    const bool on_text = match->level->dest_on_text;
    TBookmarkNodeData data{.title = block.text,
                           .color = Qt::black,
                           .link = LinkKind::kPage,
                           .target = QString::number(page),
                           .destination = {.page = page,
                                           .type = DestinationType::kXYZ,
                                           .left = on_text ? block.x : 0,
                                           .top = on_text ? block.y : height,
                                           .right = width,
                                           .bottom = 0,
                                           .zoom = 100}};
    BookmarkNode& node = tree_.Append(parent, std::move(data));
    if (titles_.size() <= depth) titles_.resize(depth + 1);
    titles_[depth].insert(block.text);
    if (last_.size() <= depth) last_.resize(depth + 1);
    // Only the address is kept, so the node must stay in place while the generator is in use.
    last_[depth] = &node;
    previous_ = block.text;
    ++created_;
  }
}

GenerationResult BuildRun(Workspace& workspace, TDocItem& document, BookmarkTree& tree,
                          const std::vector<LevelNode>& levels) {
  GenerationResult result;
  const EngineScope engine(document);
  if (!engine) {
    result.failed_page = 1;
    return result;
  }
  const int pages = engine->PageCount();
  result.page_count = pages;
  BookmarkGenerator generator(tree, levels);
  ProgressScope progress(workspace.progress, {.icon = Icon("bookmark"),
                                              .title = Tr("Signets"),
                                              .text = Tr("Génération automatique des signets..."),
                                              .can_cancel = true});
  const ExtractionSettings user_settings = workspace.settings->extraction;
  for (int page = 1; page <= pages; ++page) {
    if (engine->SelectPage(page) != 1) {
      // The run stops at the first page that fails; bookmarks from earlier pages stay and are
      // counted.
      result.failed_page = page;
      break;
    }
    generator.AddPage(page, engine->PageWidth(), engine->PageHeight(), ReadTextBlocks(*engine, user_settings));
    result.pages_read = page;
    if (!progress.Advance(page, pages)) {
      // Stopping after the last page is no cancellation, since everything has been read: page 4 of
      // 10 counts as cancelled, page 10 of 10 does not.
      result.cancelled = page < pages;
      break;
    }
  }
  result.created = generator.Created();
  return result;
}

}  // namespace veldomark::app
