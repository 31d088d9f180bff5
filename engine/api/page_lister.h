// Builds a PageObjectListing as it follows the interpreter through a page's content.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_object_listing.h"
#include "engine/render/interpreter/content_listener.h"

namespace veldomark {

struct RenderSession;
class TPDFFontCollectionData;

/// Memory grows with the objects listed, never with the operators read: what an operator leaves pending (a text
/// run's placing, a path's segments) goes with the object that it ends in, or is bounded.
class PageLister final : public ContentListener {
 public:
  /// Takes over what `previous`, a listing of the page before an edit, listed after the stretch that the edit changed,
  /// where the interpreter comes out of that stretch in the state that it had there. `resources` are the page's
  /// (PageResourcesDigest): the listing before is of use only after the last object that uses a font or XObject
  /// that they hold otherwise, and when they hold all else the same.
  PageLister(PageObjectListing& listing, const PageObjectListing* previous, std::optional<ResourcesDigest> resources);

  /// After the content has run: the listing's checkpoints, and what it takes over from the listing before. False when
  /// that could not be taken over after all: the listing is then of no use, and the page must be listed anew.
  bool Finish();

  void PageContent(std::span<const ContentPiece> pieces, bool whole,
                   const std::shared_ptr<const std::string>& content) override;
  /// The last checkpoint of the listing before that comes before the changed stretch, and after which that listing
  /// lists nothing that uses a font or XObject that the resources hold otherwise.
  std::optional<ContentResumption> Resumption() override;
  /// Takes what the listing before listed up to there as it stands, with the fonts and forms' streams it names found
  /// again in this document.
  bool Resumed(const ContentRun& run) override;
  int EnterContent(const TPDFStream* form, std::string_view content, const TPDFGraphicsState& state) override;
  void LeaveContent() override;
  void Operator(const ContentRun& run, const ListenedOperator& op) override;
  void ShowText(const ContentRun& run, std::span<const TextElement> elements, Point advance) override;

 private:
  /// What one running content has begun and not yet ended.
  struct Level {
    int stream = 0;
    int form = -1;
    std::vector<ListedRange> placing;
    bool placing_complete = true;
    bool shown_in_text_object = false;
    std::optional<ListedText> shown;  ///< By ShowText, until its operator is reported.
    /// Its codes and what they read as, until they go into the listing's pools.
    std::string shown_codes;
    std::u16string shown_text;
    std::vector<ListedSegment> segments;
    bool segments_complete = true;
    uint64_t last_segment = 0;  ///< The count of operators at the latest segment.
    bool clips = false;
    bool in_text_object = false;
    /// The clip in force at the latest operator, into the listing's clips; -1 for none.
    int clip = -1;
  };

  void PlaceText(Level& level, std::string_view op, const ListedRange& bytes);
  /// Lists the run that ShowText has read, shown by `bytes`.
  void ListText(Level& level, const ListedRange& bytes);
  void EndText(Level& level, const ListedRange& bytes);
  void AddSegment(Level& level, const ListenedOperator& op);
  void EndPath(const ContentRun& run, Level& level, std::string_view op, const ListedRange& bytes);
  void ListXObject(const ContentRun& run, const Level& level, const ListenedOperator& op);
  /// Where the run that ShowText reads may paint; empty, and counted as unbounded, where that cannot be told.
  Rect ReachOfText(const ContentRun& run, std::span<const TextElement> elements);

  ListedRange RangeOf(const OperatorBytes& bytes) const;
  int StateOf(const TPDFGraphicsState& state);
  /// The listed clip that a state's mark stands for; -1 for none.
  int ClipOf(const OperatorBytes& mark) const;
  ListedColor ColorOf(const PaintState& side, const OperatorBytes& color, const OperatorBytes& space) const;
  int FontOf(TPDFFontCollectionData& font, const OperatorBytes& selected);
  std::string_view BytesOf(const OperatorBytes& bytes) const;

  PageObjectListing& listing_;
  std::vector<Level> levels_;
  /// The bytes of each listed content, while it runs: what the marks of a state in force point into.
  std::vector<std::string_view> contents_;
  std::unordered_map<const TPDFStream*, int> form_streams_;
  /// By font dictionary: the listed fonts, one for each resource name that it goes by.
  std::unordered_map<const void*, std::vector<int>> fonts_;
  /// The listed clips by where their W stands: the content's number, then the offset.
  std::map<std::pair<int, size_t>, int> clips_;
  /// The drawing of a form whose content has just ended, which the Do that called it claims.
  int left_form_ = -1;
  int order_ = 0;
  int text_block_ = 0;
  uint64_t operators_ = 0;  ///< Reported so far, over all contents.
  /// The last state listed, which most objects share with the one before.
  std::optional<ListedStateKey> last_state_;

  // Checkpoints, and what the listing before an edit lets this one take over.
  void AfterPageOperator(const ContentRun& run, const Level& level, const ListenedOperator& op);
  bool AtCheckpoint(const ContentRun& run, const Level& level) const;
  CheckpointState StateAt(const ContentRun& run) const;
  ListingCounts CountsAt(const RenderSession& session) const;
  /// Whether the state after the operator that ends at `old_point`'s place in the new content is the one that the
  /// listing before had there, and the rest of the page can be taken from that listing.
  bool Matches(const ContentRun& run, const ListingCheckpoint& old_point) const;

  /// Settles, for the checkpoints that wait to know it, whether what follows them reads their text matrices, as the
  /// operator that ends at `at` shows.
  void SettleTextMatrixRead(bool read, size_t at);
  /// What Resumed does; false, or an exception, when something cannot be found again.
  bool TakeUpFrom(const ContentRun& run);
  /// The font dictionaries of this document that the first `count` fonts of the listing before stand for, or the
  /// form streams that its first `count` streams are; false when one cannot be found.
  bool FindFonts(const ContentRun& run, const ListingCounts& counts, size_t count);
  bool FindStreams(const ContentRun& run, size_t count);
  /// Takes what the listing before listed up to `from`, its checkpoint, as it stands.
  void TakeListedBefore(const ListingCheckpoint& from, size_t fonts, size_t streams);

  std::shared_ptr<ListingCheckpoints> checkpoints_;
  size_t unsettled_text_matrices_ = 0;      ///< The first checkpoint that waits for SettleTextMatrixRead.
  const RenderSession* session_ = nullptr;  ///< Of the page's content, while it runs.
  uint64_t last_checkpoint_ = 0;            ///< The count of operators at the latest checkpoint.
  /// The font that the latest Tf chose: a state whose font is another was given it by a graphics state dictionary.
  const TPDFFontCollectionData* font_from_tf_ = nullptr;
  /// A graphics state dictionary of the page's own content chose a font, which no mark says: the state's font is
  /// then not known by the operators that chose it, from there on.
  bool font_from_state_ = false;
  const PageObjectListing* previous_ = nullptr;
  ChangedStretch stretch_;
  size_t next_old_point_ = 0;
  /// The counts that a checkpoint of the listing before must have reached: those past the objects that use resources
  /// that are no longer the same.
  ListingCounts first_usable_;
  /// The counts at the first object that the listing before lists and that uses such resources: what comes before
  /// them it may take as it stands.
  ListingCounts first_changed_;
  /// The checkpoint of the listing before where the content was taken up.
  std::optional<size_t> resumed_from_;
  /// Where the content stopped, once the rest comes from the listing before.
  std::optional<size_t> taken_from_;
  ListingCounts stopped_at_;
  /// Paintings that no listed object bounds, so far (ListingCounts::unbounded).
  size_t unbounded_ = 0;
  /// Where the listing after an edit went through the content anew: the counts of the listing before and of this
  /// one there.
  void SetChangedArea();
};

}  // namespace veldomark
