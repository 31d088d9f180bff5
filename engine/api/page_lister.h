// Builds a PageObjectListing as it follows the interpreter through a page's content.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/api/page_object_listing.h"
#include "engine/render/interpreter/content_listener.h"

namespace veldomark {

class TPDFFontCollectionData;

/// Memory grows with the objects listed, never with the operators read: what an operator leaves pending (a text
/// run's placing, a path's segments) goes with the object that it ends in, or is bounded.
class PageLister final : public ContentListener {
 public:
  explicit PageLister(PageObjectListing& listing) : listing_(listing) {}

  void PageContent(std::span<const ContentPiece> pieces, bool whole) override;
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
  /// What a listed state is made of: the last one listed, which most objects share with the one before.
  struct StateKey {
    Matrix ctm;
    StateMarks marks;
    TColor fill = 0;
    TColor stroke = 0;
    double fill_alpha = 1;
    double stroke_alpha = 1;
    double line_width = 1;
    int line_cap = 0;
    int line_join = 0;
    double miter_limit = 10;
    std::vector<double> dashes;
    double dash_phase = 0;
    TPDFBlendMode blend_mode = TPDFBlendMode::kNormal;
    bool soft_mask = false;

    bool operator==(const StateKey&) const = default;
  };
  std::optional<StateKey> last_state_;
};

}  // namespace veldomark
