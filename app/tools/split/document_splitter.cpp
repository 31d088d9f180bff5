#include "app/tools/split/document_splitter.h"

#include <cmath>
#include <numeric>
#include <unordered_map>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/documents/engine_setup.h"
#include "app/model/summaries/bookmarks.h"
#include "app/model/summaries/properties.h"
#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "app/tools/bookmarks/bookmark_editor.h"
#include "app/tools/split/split_protection.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr double kBytesPerKilobyte = 1024;

/// What a new document takes over, read from the source before the pages are extracted.
struct Inherited {
  std::vector<std::u16string> information;
  std::vector<std::pair<std::u16string, std::u16string>> custom;
  std::vector<int> preferences;
  int page_mode = 0;
  int page_layout = 0;
  struct OpenAction {
    int page, zoom, type;
    double left, top, right, bottom;
  };
  std::optional<OpenAction> open_action;
};

/// The keys of a list such as "\"One\",\"Two\"".
std::vector<std::u16string> QuotedKeys(std::u16string_view list) {
  std::vector<std::u16string> keys;
  for (size_t open = list.find(u'"'); open != std::u16string_view::npos; open = list.find(u'"', open)) {
    const size_t close = list.find(u'"', open + 1);
    if (close == std::u16string_view::npos) break;
    if (close > open + 1) keys.emplace_back(list.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return keys;
}

Inherited ReadInherited(TZaltoPDF& engine, const SplitInheritance& carry) {
  Inherited kept;
  if (carry.standard_properties) {
    for (int key = information::kAuthor; key <= information::kKeywords; ++key)
      kept.information.push_back(engine.GetInformation(key));
  }
  if (carry.custom_properties) {
    for (std::u16string& key : QuotedKeys(engine.GetCustomKeys(custom_location::kInformation))) {
      std::u16string value = engine.GetCustomInformation(key);
      kept.custom.emplace_back(std::move(key), std::move(value));
    }
  }
  if (carry.preferences) {
    for (int option = viewer_preference::kHideToolbar; option <= viewer_preference::kNumCopies; ++option)
      kept.preferences.push_back(engine.GetViewerPreferences(option));
    kept.page_mode = engine.GetPageMode();
    kept.page_layout = engine.GetPageLayout();
    if (const int destination = engine.GetOpenActionDestination()) {
      kept.open_action = Inherited::OpenAction{
          .page = engine.GetDestPage(destination),
          .zoom = static_cast<int>(std::lround(engine.GetDestValue(destination, dest_value::kZoom))),
          .type = engine.GetDestType(destination),
          .left = engine.GetDestValue(destination, dest_value::kLeft),
          .top = engine.GetDestValue(destination, dest_value::kTop),
          .right = engine.GetDestValue(destination, dest_value::kRight),
          .bottom = engine.GetDestValue(destination, dest_value::kBottom)};
    }
  }
  return kept;
}

void ApplyInherited(TZaltoPDF& engine, const Inherited& kept) {
  for (int key = information::kAuthor; key < information::kAuthor + std::ssize(kept.information); ++key)
    engine.SetInformation(key, kept.information[key - information::kAuthor]);
  for (const auto& [key, value] : kept.custom) engine.SetCustomInformation(key, value);
  if (kept.preferences.empty()) return;
  for (int option = 1; option <= std::ssize(kept.preferences); ++option)
    engine.SetViewerPreferences(option, kept.preferences[option - 1]);
  engine.SetPageMode(kept.page_mode);
  engine.SetPageLayout(kept.page_layout);
  if (const auto& action = kept.open_action) {
    // The page keeps its number in the source; a part too short for it opens on its first page.
    const int page = action->page > engine.PageCount() ? 1 : action->page;
    engine.SetOpenActionDestinationFull(page, action->zoom, action->type, action->left, action->top, action->right,
                                        action->bottom);
  }
}

/// Gives a part the source's bookmarks that lead to its pages, at their new numbers, each under the nearest of its
/// ancestors that the part keeps; bookmarks that lead elsewhere stay with the source.
void CarryBookmarks(TZaltoPDF& engine, const std::vector<TBookmarkNodeData>& bookmarks, const std::vector<int>& pages) {
  std::unordered_map<int, int> page_in_part;
  for (int at = 0; at < std::ssize(pages); ++at) page_in_part.emplace(pages[at], at + 1);
  std::vector<int> ids(bookmarks.size(), 0);  // In the part; 0 for those left out.
  for (std::size_t at = 0; at < bookmarks.size(); ++at) {
    const TBookmarkNodeData& bookmark = bookmarks[at];
    const auto page = page_in_part.find(bookmark.target.toInt());
    if (bookmark.link != LinkKind::kPage || page == page_in_part.end()) continue;
    int parent = 0;
    for (int up = bookmark.parent; up >= 0 && parent == 0; up = bookmarks[up].parent) parent = ids[up];
    const int id = engine.NewStaticOutline(parent, ToWide(bookmark.title));
    if (id == 0) continue;
    TBookmarkNodeData moved = bookmark;
    moved.target = QString::number(page->second);
    ApplyDestination(engine, id, moved);
    if (bookmark.color != Qt::black)
      engine.SetOutlineColor(id, bookmark.color.redF(), bookmark.color.greenF(), bookmark.color.blueF());
    if (bookmark.italic || bookmark.bold) engine.SetOutlineStyle(id, bookmark.italic, bookmark.bold);
    ids[at] = id;
  }
}

QString OutputName(const QString& title, const SplitPart& part, int number) {
  return part.name.isEmpty() ? QStringLiteral("%1 (%2)").arg(title).arg(number, 4, 10, QChar('0'))
                             : QStringLiteral("%1 (%2)").arg(title, part.name);
}

class Splitter {
 public:
  Splitter(Workspace& workspace, const SplitRequest& request, qint64 total_pages)
      : workspace_(workspace),
        request_(request),
        progress_(workspace.progress,
                  {Icon("split"), Tr("Documents"), Tr("Fractionnement de la sélection"), /*can_cancel=*/true}),
        total_pages_(total_pages) {}

  /// False after a failure, which has been reported.
  bool Split(TDocItem& source, const SplitTree* tree, int rank, int count) {
    progress_.Say(Tr("Fractionnement du document \"%s\" en cours (%d/%d) ...", source.Title(), rank, count));
    const EngineScope engine(source);
    if (!engine) return Fail(source, engine.ErrorCode());
    const int source_id = engine->SelectedDocument();
    const std::vector<TBookmarkNodeData> bookmarks = source.Summary<BookmarksSummary>().bookmarks;
    const SplitSource facts = ReadSplitSource(*engine, source, request_, tree, workspace_.settings->ui.measures);
    const QString maker = workspace_.settings->ui.maker_address;
    const TrialSize trial = [&](int first, int last) -> std::optional<double> {
      const int trial_id =
          ExtractRangeDocument(*engine, source_id, RangeSpan(first, last), request_.settings.carry, maker);
      if (!trial_id) return std::nullopt;
      std::vector<int> pages(static_cast<std::size_t>(std::max(last - first + 1, 0)));
      std::iota(pages.begin(), pages.end(), first);
      CarryBookmarks(*engine, bookmarks, pages);  // They weigh in the part as it will be.
      const double kilobytes = static_cast<double>(engine->SaveToString().size()) / kBytesPerKilobyte;
      engine->RemoveDocument(trial_id);
      engine->SelectDocument(source_id);
      return kilobytes;
    };
    const std::optional<std::vector<SplitPart>> parts = PlanSplit(request_.settings, facts, trial);
    if (!parts) return Fail(source, engine->LastErrorCode());
    std::optional<SplitProtection> protection;
    if (request_.settings.carry.protection && !parts->empty() && source.State().access.encrypted) {
      protection = PrepareSplitProtection(workspace_, *engine, source);
      if (!protection) return false;
    }
    int number = 1;
    for (const SplitPart& part : *parts) {
      engine->SelectDocument(source_id);
      if (!ExtractRangeDocument(*engine, source_id, RangeText(part.pages), request_.settings.carry, maker))
        return Fail(source, engine->LastErrorCode());
      CarryBookmarks(*engine, bookmarks, part.pages);
      if (!AddSplitDocument(engine, OutputName(source.Title(), part, number++), protection))
        return Fail(source, engine->LastErrorCode());
      done_pages_ += std::ssize(part.pages);
      if (!progress_.Advance(done_pages_, total_pages_)) {
        stopped_ = true;
        break;
      }
    }
    return true;
  }

  bool Stopped() const { return stopped_ || progress_.Cancelled(); }
  std::vector<DocumentId>& Made() { return made_; }

 private:
  static std::u16string RangeSpan(int first, int last) {
    return (QString::number(first) + '-' + QString::number(last)).toStdU16String();
  }

  bool AddSplitDocument(const EngineScope& engine, const QString& name,
                        const std::optional<SplitProtection>& protection) {
    SetupDocument(*engine);
    engine->SetNeedAppearances(0);
    DocumentState state{.title = name, .access = {.level = PasswordLevel::kBoth}, .modified = true};
    if (protection) {
      if (!ApplySplitProtection(*engine, *protection, name)) return false;
      state.access = protection->access;
    }
    made_.push_back(RegisterDocument(workspace_, engine, std::move(state)).Id());
    return true;
  }

  bool Fail(const TDocItem& source, int error_code) {
    progress_.Say({});
    ReportEngineError(workspace_.prompts,
                      Tr("Erreur rencontrée lors du fractionnement des pages du document \"%s\" !", source.Title()),
                      error_code);
    return false;
  }

  Workspace& workspace_;
  const SplitRequest& request_;
  ProgressScope progress_;
  qint64 total_pages_;
  qint64 done_pages_ = 0;
  bool stopped_ = false;
  std::vector<DocumentId> made_;
};

}  // namespace

int ExtractRangeDocument(TZaltoPDF& engine, int source_id, std::u16string_view ranges, const SplitInheritance& carry,
                         const QString& maker_address) {
  if (engine.SelectDocument(source_id) != 1) return 0;
  const Inherited kept = ReadInherited(engine, carry);
  if (engine.ExtractPageRanges(ranges) != 1) return 0;
  const int id = engine.SelectedDocument();
  SetCreator(engine, maker_address);
  ApplyInherited(engine, kept);
  engine.CompressContent();
  return id;
}

SplitSource ReadSplitSource(TZaltoPDF& engine, const TDocItem& document, const SplitRequest& request,
                            const SplitTree* tree, Unit unit) {
  SplitSource source{.page_count = engine.PageCount(),
                     .manager_mode = request.manager_mode,
                     .current_page = std::max(document.CurrentPage(), 1),
                     .unit = unit};
  const PageSelection& selection = document.State().selected_pages;
  if (!selection.IsEmpty()) source.selected = selection.Pages(source.page_count);
  const SplitMethod method = request.settings.method;
  if (method == SplitMethod::kPageSize || method == SplitMethod::kOrientation) {
    source.pages.reserve(source.page_count);
    for (int page = 1; page <= source.page_count; ++page) {
      engine.SelectPage(page);
      source.pages.push_back({PointsToUserUnit(engine.PageWidth(), unit), PointsToUserUnit(engine.PageHeight(), unit),
                              ((engine.PageRotation() % 360) + 360) % 360});
    }
  }
  if (tree) source.bookmarks = tree->bookmarks;
  return source;
}

SplitRequest PrepareSplit(Workspace& workspace, const DocumentIds& sources, SplitSettings settings) {
  SplitRequest request{.settings = settings};
  for (const DocumentId id : sources) {
    TDocItem* document = workspace.documents.Find(id);
    if (!document) continue;
    SplitTree tree{.document = id, .title = document->Title()};
    const std::vector<TBookmarkNodeData>& bookmarks = document->Summary<BookmarksSummary>().bookmarks;
    std::vector<int> levels;
    levels.reserve(bookmarks.size());
    for (const TBookmarkNodeData& bookmark : bookmarks) {
      levels.push_back(bookmark.parent < 0 ? 1 : levels.at(bookmark.parent) + 1);
      tree.bookmarks.push_back({.level = levels.back(),
                                .title = bookmark.title,
                                .page = bookmark.link == LinkKind::kPage ? bookmark.target.toInt() : 0});
    }
    const EngineScope engine(*document);
    AssignBookmarkPages(tree.bookmarks, engine ? engine->PageCount() : 0);
    CheckBookmarkLevels(tree.bookmarks, settings.bookmark_level, settings.bookmark_depth);
    request.trees.push_back(std::move(tree));
  }
  return request;
}

SplitOutcome SplitDocuments(Workspace& workspace, const DocumentIds& sources, const SplitRequest& request) {
  qint64 total_pages = 0;
  for (const DocumentId id : sources) {
    if (const TDocItem* document = workspace.documents.Find(id)) {
      if (const EngineScope engine(*document); engine) total_pages += engine->PageCount();
    }
  }
  SplitOutcome outcome;
  {
    Splitter splitter(workspace, request, total_pages);
    for (int rank = 0; rank < std::ssize(sources) && !splitter.Stopped(); ++rank) {
      TDocItem* document = workspace.documents.Find(sources[rank]);
      if (!document) continue;
      const auto tree = std::ranges::find(request.trees, sources[rank], &SplitTree::document);
      if (!splitter.Split(*document, tree == request.trees.end() ? nullptr : &*tree, rank + 1, std::ssize(sources)))
        break;
      outcome.split.push_back(sources[rank]);
    }
    outcome.stopped = splitter.Stopped();
    outcome.made = std::move(splitter.Made());
  }
  if (!outcome.made.empty()) workspace.documents.SetActive(outcome.made.back());
  return outcome;
}

bool CanSplitDocument(const TDocItem& document) {
  return document.Allows(Right::kAssemble) && document.Summary<PropertiesSummary>().page_count > 1;
}

std::vector<DocumentId> AskAndSplitDocuments(Workspace& workspace, const DocumentIds& sources, SplitPlace place) {
  DocumentIds allowed;
  for (const DocumentId id : sources) {
    if (const TDocItem* document = workspace.documents.Find(id); document && CanSplitDocument(*document))
      allowed.push_back(id);
  }
  SplitRequest request = PrepareSplit(workspace, allowed, workspace.settings.Of<SplitSettings>());
  request.manager_mode = place == SplitPlace::kPageManager;
  request.selection_methods = place == SplitPlace::kPageView ||
                              (place == SplitPlace::kPageManager && std::ranges::any_of(allowed, [&](DocumentId id) {
                                 return !workspace.documents.Find(id)->State().selected_pages.IsEmpty();
                               }));
  if (request.trees.empty() || !workspace.options.Ask(request)) return {};
  workspace.settings.ChangeOf<SplitSettings>([&](SplitSettings& saved) { saved = request.settings; });
  workspace.settings.SaveOf<SplitSettings>();
  const SplitOutcome outcome = SplitDocuments(workspace, allowed, request);
  if (request.settings.delete_original && !outcome.stopped) {
    for (const DocumentId id : outcome.split) DiscardDocument(workspace, id);
  }
  return outcome.made;
}

}  // namespace veldomark::app
