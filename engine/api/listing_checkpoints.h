// What a listing keeps of the interpreter as it goes through a page's content, so that a listing of the page after an
// edit goes through only the stretch that the edit changed, and takes the objects after it over from this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/page_object_listing.h"
#include "engine/render/interpreter/graphics_state.h"

namespace veldomark {

class TPDFDictionary;

/// What a listed state is made of, as the lister compares it with the last one listed.
struct ListedStateKey {
  Matrix ctm;
  StateMarks marks;
  TColor fill = 0;
  TColor stroke = 0;
  double fill_alpha = 1;
  double stroke_alpha = 1;
  LineStyle line;
  TPDFBlendMode blend_mode = TPDFBlendMode::kNormal;
  bool soft_mask = false;

  static ListedStateKey Of(const TPDFGraphicsState& state);
  bool operator==(const ListedStateKey&) const = default;
};

/// The values of a page's graphics state between two operators of its own content, at the outermost level: outside
/// any q, text object, marked content or path. What the state points at (fonts, colour spaces, patterns) is known by
/// the operators that chose it, which its marks name.
struct CheckpointState {
  /// What a listed state would be made of there; a checkpoint stands where no soft mask is in force.
  ListedStateKey drawn;
  bool fill_paints_nothing = false;
  bool stroke_paints_nothing = false;
  Matrix fill_page_matrix;
  Matrix stroke_page_matrix;
  double text_size = 0;
  double text_scaling = 0;
  double text_leading = 0;
  double char_spacing = 0;
  double word_spacing = 0;
  double text_rise = 0;
  int rendering_mode = 0;
  Matrix text_matrix;
  Matrix line_matrix;
  bool has_font = false;
  Point current_point;
  Point figure_start;
  /// The lister's last listed state, which the next object shares when its own is the same.
  std::optional<ListedStateKey> last_state;

  bool operator==(const CheckpointState&) const = default;
};

/// How much of everything had been listed, counted and spent at a checkpoint.
struct ListingCounts {
  size_t texts = 0;
  size_t images = 0;
  size_t paths = 0;
  size_t forms = 0;
  size_t clips = 0;
  size_t states = 0;
  size_t code_pool = 0;
  size_t text_pool = 0;
  size_t placing_pool = 0;
  size_t segment_pool = 0;
  int order = 0;
  int text_block = 0;
  uint64_t operators = 0;
  int shows = 0;  ///< Text shows numbered by the interpreter so far.
  int images_drawn = 0;
  int64_t budget = 0;          ///< The work left to the page.
  int64_t unpaid_reading = 0;  ///< Bytes read that have not yet made up a whole unit of work.
  size_t content_bytes = 0;
  /// Paintings so far that the listing's objects do not bound: where they stand, the drawing may differ anywhere.
  size_t unbounded = 0;
};

struct ListingCheckpoint {
  size_t offset = 0;  ///< In the page's content: the end of the operator after which it stands.
  ListingCounts counts;
  CheckpointState state;
  /// Whether what follows reads the text matrices that the state has, outside a text object, before a BT or a Tm
  /// sets them anew: otherwise a state with others is the same all the same.
  bool text_matrix_read = true;
  /// Where the operator that settled that stands: its end, or the content's size when nothing before the end did. A
  /// listing that takes the content up before it does not know it.
  size_t text_matrix_settled_at = 0;
};

/// Digests of what the page's resources and everything they lead to hold: each font and each XObject apart, since an
/// edit may change one of them (a font that new characters go into, one made an object of its own) and leave alone
/// what does not use it; and the rest, with the page's boxes, as one.
struct ResourcesDigest {
  struct Entry {
    std::string digest;
    bool listed = false;  ///< An image or a form, which the listing lists where it is drawn.

    bool operator==(const Entry&) const = default;
  };
  std::string rest;
  std::map<std::string, Entry> fonts;
  std::map<std::string, Entry> xobjects;

  bool operator==(const ResourcesDigest&) const = default;
};

/// Of the page's resources; nullopt when they go too deep to go through.
std::optional<ResourcesDigest> PageResourcesDigest(const TPDFDictionary& page);

/// How far `previous`, listed with resources `before`, must have gone for what it listed after to use none of the
/// fonts and XObjects that `now` holds otherwise: past the last text shown in such a font and the last such image or
/// form drawn, in its texts, images and forms (whatever resources named them: a form's own may use the same names).
/// Nullopt when nothing of it can be used: the rest is not the same, or an XObject is one that it did not list.
std::optional<ListingCounts> FirstUsable(const PageObjectListing& previous, const ResourcesDigest& before,
                                         const ResourcesDigest& now);

/// The counts of `previous` at its first text shown in such a font and its first such image or form drawn: a listing
/// may take what `previous` listed before them as it stands. Nullopt where FirstUsable gives nullopt.
std::optional<ListingCounts> FirstUsing(const PageObjectListing& previous, const ResourcesDigest& before,
                                        const ResourcesDigest& now);

struct ListingCheckpoints {
  /// The page's content as listed, and what its resources hold.
  std::shared_ptr<const std::string> content;
  std::optional<ResourcesDigest> resources;
  /// In the order of the content, one at most for each kCheckpointSpacing operators.
  std::vector<ListingCheckpoint> points;
  /// At the content's end.
  ListingCounts end;
  /// The operators whose objects this listing took over from the one before, rather than going through them.
  uint64_t operators_taken_over = 0;
  /// The operators before the place where this listing took the page's content up, whose objects it took from the
  /// listing before as they stood; 0 when it went through the content from its start.
  uint64_t operators_taken_before = 0;

  /// Where a listing after an edit took the rest of the page over from the listing before: what the interpreter
  /// meets from there on is what it met there before, but for the numbers of the shows and images.
  struct Takeover {
    /// The checkpoints of the listing before, to tell it by.
    const ListingCheckpoints* from = nullptr;
    /// In this listing's content: the end of the operator after which it stopped.
    size_t offset = 0;
    ListingCounts before;  ///< The counts of the listing before at that checkpoint.
    ListingCounts now;     ///< Those of this one where it stopped.
  };
  /// Empty for a listing that went through the whole page.
  std::optional<Takeover> taken_over;
};

/// The operators between two checkpoints, at the least.
inline constexpr uint64_t kCheckpointSpacing = 1024;
/// How far the bytes after a checkpoint may have told how the content before it is read: the lexer looks that far
/// past an inline image's EI, which may come right before it, to know that the image's data ends there. A listing
/// after an edit takes the content up only at a checkpoint that lies this far before the edit.
inline constexpr size_t kCheckpointLookPast = 256;
/// The same after the end of a text object or a saved state at the outermost level.
inline constexpr uint64_t kCheckpointSpacingAtAnEnd = 128;

/// Where the content of a listing and the content listed now part: the bytes before `start` are the same in both,
/// and so are the bytes from `old_end` in the old one and from `new_end` in the new one to their ends.
struct ChangedStretch {
  size_t start = 0;
  size_t old_end = 0;
  size_t new_end = 0;

  std::ptrdiff_t Shift() const { return static_cast<std::ptrdiff_t>(new_end) - static_cast<std::ptrdiff_t>(old_end); }
  static ChangedStretch Between(std::string_view old_content, std::string_view new_content);
  /// Where an operator of the old content stands in the new one; nullopt when it lies in the changed stretch, or a
  /// byte that ends it does.
  std::optional<OperatorBytes> Moved(const OperatorBytes& old_bytes) const;
  /// Whether an operator of the new content lies wholly outside the changed stretch.
  bool Outside(const OperatorBytes& new_bytes) const;
};

/// The marks of an old checkpoint's state as they stand in the new content; nullopt when one of them cannot.
std::optional<CheckpointState> MovedState(const CheckpointState& state, const ChangedStretch& stretch);

}  // namespace veldomark
