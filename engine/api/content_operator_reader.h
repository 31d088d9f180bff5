// Builds a ContentOperatorList as it follows the interpreter through one content.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/api/content_operators.h"
#include "engine/render/interpreter/content_listener.h"
#include "engine/render/interpreter/graphics_state.h"

namespace veldomark {

struct ContentOperatorEntry;

class ContentOperatorReader final : public ContentListener {
 public:
  /// `stream_starts`: where the streams of a page's content after its first start in `content`, in order. With
  /// `batches`, the operators go to it every `batch_size` of them, and the list keeps none of them.
  ContentOperatorReader(ContentOperatorList& list, std::string_view content, std::span<const size_t> stream_starts = {},
                        ContentOperatorBatches* batches = nullptr, size_t batch_size = 0)
      : list_(list), content_(content), stream_starts_(stream_starts), batches_(batches), batch_size_(batch_size) {}

  /// Ends the run after the first operator that ends at `stop.after` or later where what follows starts afresh,
  /// and says what it leaves in force there (`ContentOperatorList::stopped`).
  void StopAt(ContentReadStop stop) { stop_ = stop; }

  int EnterContent(const TPDFStream* form, std::string_view content, const TPDFGraphicsState& state) override;
  void LeaveContent() override {}
  void Operator(const ContentRun& run, const ListenedOperator& op) override;
  void ShowText(const ContentRun& /*run*/, std::span<const TextElement> /*elements*/, Point /*advance*/) override {}

  /// After the run: whether the content ends inside a token that the last operator does not close.
  void CheckEnd();
  /// Hands on the operators that are left, with batches.
  void Flush();
  /// Where the last operator read ends; 0 before any.
  size_t LastEnd() const { return last_ ? last_->end : 0; }

 private:
  /// What q saves and Q restores of the operators in force, beside the engine's own state.
  struct InForce {
    int save = ContentOperator::kNone;
    int ctm_operator = ContentOperator::kNone;
    int line_operator = ContentOperator::kNone;
    int font_operator = ContentOperator::kNone;
    std::string font;
    ContentSideState fill;
    ContentSideState stroke;
  };

  /// Reads the operator's own operands from its bytes; false when one is not closed.
  bool ReadOwnOperands(ContentOperator& op, std::string_view name);
  std::span<const ContentOperand> OwnOperands(const ContentOperator& op) const;
  /// How many of the operator's operands are the second halves of numbers that a stream's end cut in two.
  size_t CutNumbers(std::span<const ContentOperand> operands) const;
  void FollowSaves(const ContentRun& run, const ContentOperator& op);
  void FollowPath(const ContentRun& run, ContentOperator& op);
  void SetColor(const ContentOperator& op, int index);
  void SetFont(const ListenedOperator& heard, int index);
  /// Whether `state` is what the run and the operators in force now hold.
  bool Holds(const ContentOperatorState& state, const TPDFGraphicsState& run) const;
  static ContentOperatorState StateOf(const TPDFGraphicsState& run, const InForce& in_force);
  int AddState(const ContentRun& run);
  /// Keeps the bytes of what sets the state beyond what the reading values: clips, gs, ri, i, text that clips.
  void FollowUnvalued(const ContentRun& run, const ContentOperator& op);
  /// Whether the run may stop after `op`, and if so stops it.
  void StopAfter(const ContentRun& run, const ContentOperator& op);
  ContentReadEnd::Level LevelOf(const TPDFGraphicsState& state, const InForce& in_force, std::string unvalued) const;

  /// The index that the next operator gets, counted over the whole content.
  int NextIndex() const { return static_cast<int>(handed_ + list_.operators.size()); }

  ContentOperatorList& list_;
  std::string_view content_;
  std::span<const size_t> stream_starts_;
  ContentOperatorBatches* batches_;
  size_t batch_size_;
  /// How many operators have gone to `batches_`.
  size_t handed_ = 0;
  std::optional<ContentOperator> last_;
  InForce in_force_;
  std::vector<InForce> saved_;
  int path_ = ContentOperator::kNone;
  bool in_path_ = false;
  std::optional<ContentReadStop> stop_;
  bool stopped_ = false;
  bool in_text_ = false;
  /// What FollowUnvalued keeps for the state in force, and for each saved one; and of the path being built and
  /// the text object, until it is known whether they clip.
  std::string unvalued_;
  std::vector<std::string> saved_unvalued_;
  std::string path_bytes_;
  bool path_clips_ = false;
  size_t text_start_ = 0;
  bool text_clips_ = false;
  std::vector<std::string> marked_content_;
  Point current_point_;
  Point subpath_start_;
};

}  // namespace veldomark
