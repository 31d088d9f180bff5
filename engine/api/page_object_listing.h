// A page's objects as the interpreter meets them while it goes through the content, as it does to draw the page:
// each text run, image, path and form drawing, with the bytes of the operators that make it and the state in force.
// A writer that replaces exactly those bytes changes that object and no other.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/system/blend_mode.h"
#include "platform/system/color.h"
#include "platform/system/geometry.h"

namespace veldomark {

/// A content that listed bytes stand in.
struct ListedStream {
  /// One stream of the page's Contents, and where it starts in the page's content.
  struct Part {
    int object_number = 0;  ///< 0 for a stream held directly.
    size_t start = 0;

    bool operator==(const Part&) const = default;
  };

  /// 0 for the page's content; else the number of the form XObject's stream, whose decoded bytes the offsets count.
  int object_number = 0;
  /// The length of the content as it was listed.
  size_t size = 0;
  /// False for a page's content that goes on past what was listed: one too long to be read whole.
  bool whole = true;
  /// The page's content counts its streams one after the other, joined as GetPageContentToString joins them: a line
  /// end between two, or nothing where a string goes on from one into the next. Empty for a form.
  std::vector<Part> parts;

  bool operator==(const ListedStream&) const = default;
};

/// The bytes [start, end) of one content of the listing; from an operator's first operand to its end.
struct ListedRange {
  static constexpr int kNone = -1;

  int stream = kNone;  ///< Into PageObjectListing::streams; kNone when no operator stands for it.
  size_t start = 0;
  size_t end = 0;

  bool Empty() const { return stream == kNone; }
  bool operator==(const ListedRange&) const = default;
};

/// Where one object's items lie in a pool of the listing: `size` of them from `start`.
struct ListedSlice {
  uint32_t start = 0;
  uint32_t size = 0;

  bool Empty() const { return size == 0; }
  bool operator==(const ListedSlice&) const = default;
};

/// The colour of one side, fill or stroke.
struct ListedColor {
  /// "DeviceGray", "DeviceRGB" or "DeviceCMYK" for the device operators and the initial colour; otherwise the
  /// operand of the colour-space operator in force, without its slash: a family ("Pattern") or a resource's name.
  std::string space;
  /// As the colour operator gave them; empty for the initial colour of the space.
  std::vector<double> components;
  /// The pattern's resource name, without its slash, for a colour that is a pattern.
  std::string pattern;
  TColor color = kBlackColor;  ///< As it is drawn.
  double alpha = 1;
  ListedRange color_operator;  ///< Empty for the initial colour.
  ListedRange space_operator;  ///< The colour-space operator in force; empty for a device operator's own space.

  bool operator==(const ListedColor&) const = default;
};

/// The graphics state that an object is drawn with. User space is the page's own: neither turned nor moved by its
/// boxes, in points.
struct ListedState {
  Matrix ctm;
  /// The latest cm that made it, which may stand in an enclosing content; empty when none did.
  ListedRange ctm_operator;
  ListedColor fill;
  ListedColor stroke;
  double line_width = 1;
  int line_cap = 0;
  int line_join = 0;
  double miter_limit = 10;
  std::vector<double> dashes;
  double dash_phase = 0;
  TPDFBlendMode blend_mode = TPDFBlendMode::kNormal;
  bool soft_mask = false;
  /// The latest clip in force (into PageObjectListing::clips), which may stand in an enclosing content; -1 for none.
  int clip = -1;

  bool operator==(const ListedState&) const = default;
};

/// A font that text runs are shown in, as its resource names it.
struct ListedFont {
  std::string resource_name;  ///< Without its slash, as the font operator gave it.
  int object_number = 0;      ///< 0 for a font dictionary held directly.
  std::string base_font;
  std::string subtype;  ///< Of the descendant font of a composite one.
  /// The Encoding's name (a CMap's, for a composite font): "WinAnsiEncoding", "Identity-H"; for a dictionary its
  /// BaseEncoding; for an embedded CMap its CMapName. Empty when the font names none.
  std::string encoding;
  bool has_differences = false;
  bool composite = false;
  bool vertical = false;
  bool type3 = false;
  /// Glyph space to text space at a size of 1: a Type 3 font's own matrix, else a thousandth.
  Matrix font_matrix;
  /// Of the descriptor, in glyph space.
  double ascent = 0;
  double descent = 0;

  bool operator==(const ListedFont&) const = default;
};

/// One text-showing operator's glyphs (Tj, TJ, ' or ").
struct ListedText {
  int font = -1;  ///< Into PageObjectListing::fonts.
  double size = 0;
  Matrix text_matrix;  ///< Where the run starts; text space to user space is this times the state's ctm.
  double char_spacing = 0;
  double word_spacing = 0;
  double horizontal_scaling = 100;  ///< Percent.
  double leading = 0;
  double rise = 0;
  int render_mode = 0;
  /// How far the pen moves over the run, in text space.
  Point advance;
  /// The strings' bytes, one after the other, and what they read as: in the listing's pools, which
  /// PageObjectListing::CodesOf and TextOf read.
  ListedSlice codes;
  ListedSlice text;
  /// The showing operator.
  ListedRange show;
  /// The operators that moved the pen since the text object began or the previous run was shown (Td, TD, Tm, T*,
  /// and ' or " itself), in order; after a Tm only from it. In the listing's pool, which PlacingOf reads.
  ListedSlice placing;
  /// False when more operators moved the pen than are kept: the first of them and the last are. The run's place
  /// then is not theirs alone to change.
  bool placing_complete = true;
  /// The run starts where the previous run of the same text object ended: nothing moved the pen between them.
  bool continues = false;
  /// Numbers the blocks of runs in the order they begin: one begins at each BT and at each Tm, which places what
  /// follows anew, so that the runs of one block are placed from one another.
  int text_block = 0;
  int state = 0;        ///< Into PageObjectListing::states.
  int form = -1;        ///< The drawing of a form whose content shows it (into `forms`); -1 for the page's content.
  int order = 0;        ///< Of painting, over all kinds.
  int line = -1;        ///< Into PageObjectListing::lines.
  bool visible = true;  ///< As optional content has it.
  /// The interpreter's number of the show, which the page's text extraction gives the text that it reads from it.
  int show_number = -1;
  /// Where its glyphs may paint, in user space: around every place the pen stands at a glyph, the font's box and
  /// never less than an em on each side of the glyph's cell, with the pen's reach for a stroked mode. Empty for a
  /// run whose glyphs cannot be bounded so (a Type 3 font's procedures, a mode that clips).
  Rect reach;

  bool operator==(const ListedText&) const = default;
};

/// A line of text as a reader sees it: the runs that one drawing shows one after the other along one baseline, each
/// starting where the one before ended or a gap of less than its size further on. A run raised or lowered off the
/// baseline (a superscript, a note's mark) and one that an operator of its own places (each word, glyph or font's
/// run) are on it; a run drawn back over the line or on another baseline starts another.
struct ListedLine {
  /// In PageObjectListing::line_runs, which RunsOf reads: the runs' indices into `texts`, in the order shown.
  ListedSlice runs;
  /// Where the line's first run starts and which way its baseline runs, in user space (a unit vector).
  Point origin;
  Point direction;
  /// The earlier line of the same drawing that this one shows again at its place (an outline over the fill, a
  /// shadow a little off, a word printed twice to look bold): the same characters but blanks, at the same size within
  /// a twentieth, starting less than a fifth of its size from where that one starts, however its passes are cut
  /// into runs or kerned; -1 for none. A line shown three times repeats the first.
  int repeats = -1;

  bool operator==(const ListedLine&) const = default;
};

struct ListedImage {
  std::string name;  ///< The XObject's resource name, without its slash; empty for an inline image.
  int object_number = 0;
  bool inline_image = false;
  /// The Do, or an inline image from its BI to its EI.
  ListedRange bytes;
  int state = 0;  ///< Its ctm maps the unit square onto the image.
  int form = -1;
  int order = 0;
  bool visible = true;
  /// The interpreter's number of the drawing, which the page's image list gives the image that it places.
  int drawing = -1;

  bool operator==(const ListedImage&) const = default;
};

enum class ListedSegmentKind : uint8_t {
  kMoveTo,
  kLineTo,
  kCurveTo,
  kCurveFromCurrent,
  kCurveToEnd,
  kRectangle,
  kClose
};

/// One path operator, in user space. The points are its operands in order: m and l one, c three, v and y two (the
/// control point they give, then the end), re two (the corner, then width and height), h none.
struct ListedSegment {
  ListedSegmentKind kind = ListedSegmentKind::kMoveTo;
  std::array<Point, 3> points{};
  ListedRange bytes;

  bool operator==(const ListedSegment&) const = default;
};

struct ListedPath {
  /// Repeated closes are one segment, whose bytes run from the first to the last. In the listing's pool, which
  /// PageObjectListing::SegmentsOf reads.
  ListedSlice segments;
  /// False when the path had more segments than are kept; they are then not all its own to change.
  bool segments_complete = true;
  ListedRange painting;  ///< Its painting operator.
  bool fills = false;
  bool strokes = false;
  bool even_odd = false;
  bool closes = false;  ///< s, b or b*.
  bool clips = false;   ///< A W or W* stands before its painting operator.
  int state = 0;
  int form = -1;
  int order = 0;
  bool visible = true;

  bool operator==(const ListedPath&) const = default;
};

/// A clipping path's W or W*: what is drawn while it is in force shows only inside its path, and inside those of the
/// clips in force before it.
struct ListedClip {
  int path = -1;      ///< Into PageObjectListing::paths; -1 for a path that had no segment.
  int parent = -1;    ///< The clip in force before it; -1 for none.
  ListedRange bytes;  ///< The W or W*.

  bool operator==(const ListedClip&) const = default;
};

/// One Do of a form XObject.
struct ListedForm {
  std::string name;  ///< The resource name, without its slash.
  int object_number = 0;
  int stream = ListedRange::kNone;  ///< The listed content of its stream; kNone when it was not gone through.
  ListedRange bytes;                ///< The Do.
  Matrix matrix;                    ///< The form's own /Matrix.
  Rect box;                         ///< Its /BBox, in its own space, normalised; empty when it has none.
  int state = 0;                    ///< At the Do; what the form draws is under its matrix times this ctm.
  int form = -1;                    ///< The drawing of the form whose content has the Do.
  int order = 0;
  bool visible = true;

  bool operator==(const ListedForm&) const = default;
};

/// Where a text run stands in user space.
struct ListedRunPlace {
  Point start;      ///< Of its baseline, its rise included.
  Point end;        ///< Where the pen leaves it.
  Point direction;  ///< Of its baseline, a unit vector; zero for a degenerate text space.
  double size = 0;  ///< The height of its text.
};

/// Where a listing of a page after an edit began to take over what the listing before it listed, rather than going
/// through the rest of the content. From there on each listed text, image, path and form is the one before's, from
/// its count `before` on, numbered from this listing's count `after` on, and its bytes in the page's own content stand
/// `shift` bytes further on; what it refers to (states, clips, fonts, pools) is numbered anew.
struct ListingTakeover {
  struct Counts {
    size_t texts = 0;
    size_t images = 0;
    size_t paths = 0;
    size_t forms = 0;

    bool operator==(const Counts&) const = default;
  };
  Counts before;
  Counts after;
  std::ptrdiff_t shift = 0;

  /// This listing's path that is the listing before's `old_path`, one of those from `before.paths` on.
  size_t Path(size_t old_path) const { return old_path - before.paths + after.paths; }
  /// Where an offset in the page's own content after the edit stood before it.
  size_t Moved(size_t old_offset) const { return static_cast<size_t>(static_cast<std::ptrdiff_t>(old_offset) + shift); }

  bool operator==(const ListingTakeover&) const = default;
};

/// What a later listing of the same page needs to take over the objects of this one that an edit left as they were:
/// the content listed, what its resources hold, and the interpreter's state at points along it. The lister's own.
struct ListingCheckpoints;

/// What a reading of the page's text and images found in its content, for such a reading after an edit
/// (TZaltoPDF::ExtractPageTextAndImageLists). The reader's own.
class ContentExtraction;

struct PageObjectListing {
  std::vector<ListedStream> streams;  ///< The page's content first.
  std::vector<ListedFont> fonts;
  std::vector<ListedState> states;
  /// Grown in blocks: a page may show millions of runs or paint millions of paths, whose list is never copied as
  /// it grows, and what points at them stays valid.
  std::deque<ListedText> texts;
  std::vector<ListedImage> images;
  std::deque<ListedPath> paths;
  std::vector<ListedForm> forms;
  std::vector<ListedLine> lines;
  std::vector<ListedClip> clips;
  /// What the texts' slices point into: a page may show millions of runs, each too small for strings of its own.
  std::string code_pool;
  std::u16string text_pool;
  std::vector<ListedRange> placing_pool;
  std::deque<ListedSegment> segment_pool;
  std::vector<uint32_t> line_runs;
  /// False when the content could not be gone through to its end; `error` says why, and the rest is what came
  /// before.
  bool complete = true;
  std::string error;
  /// Null when the page's content could not be listed whole.
  std::shared_ptr<const ListingCheckpoints> checkpoints;
  /// Where this listing took the rest over from the listing before an edit; none when it went through the whole
  /// content.
  std::optional<ListingTakeover> takeover;
  /// What this listing took as it stood from the listing before an edit, ahead of the checkpoint where it started
  /// going through the content; none when it started at the top.
  std::optional<ListingTakeover::Counts> resumed;
  /// Null unless a reading of the page's text and images was made for the listing.
  std::shared_ptr<const ContentExtraction> extraction;
  /// For a listing after an edit: outside this area, in user space, the page's content draws what it drew before the
  /// edit, pixel for pixel. It is where the objects that the listing went through anew, and those of the listing
  /// before that they stand for, may paint. None when the listing cannot say: it went through the whole content, or
  /// something in that stretch paints what cannot be bounded (a shading, a form without a box, a Type 3 glyph).
  std::optional<Rect> changed_area;

  /// What SoleDrawings gives for a form that the content draws more than once, or whose content was not gone through.
  static constexpr int kNoDrawing = -2;
  /// The drawing (into `forms`) of each form XObject that the content draws, by its stream's object number.
  std::unordered_map<int, int> SoleDrawings() const {
    std::unordered_map<int, int> drawings;
    for (size_t i = 0; i < forms.size(); ++i) {
      const auto [at, added] = drawings.try_emplace(forms[i].object_number, static_cast<int>(i));
      if (!added || forms[i].stream == ListedRange::kNone) at->second = kNoDrawing;
    }
    return drawings;
  }

  std::string_view CodesOf(const ListedText& text) const { return Sliced(code_pool, text.codes); }
  std::u16string_view TextOf(const ListedText& text) const { return Sliced(text_pool, text.text); }
  std::span<const ListedRange> PlacingOf(const ListedText& text) const {
    return std::span(placing_pool).subspan(text.placing.start, text.placing.size);
  }
  ListedRunPlace PlaceOf(const ListedText& text) const;
  std::span<const uint32_t> RunsOf(const ListedLine& line) const {
    return std::span(line_runs).subspan(line.runs.start, line.runs.size);
  }
  using Segments = std::ranges::subrange<std::deque<ListedSegment>::const_iterator>;
  Segments SegmentsOf(const ListedPath& path) const {
    const auto first = segment_pool.begin() + path.segments.start;
    return {first, first + path.segments.size};
  }

 private:
  template <typename Char>
  static std::basic_string_view<Char> Sliced(const std::basic_string<Char>& pool, ListedSlice slice) {
    return std::basic_string_view<Char>(pool).substr(slice.start, slice.size);
  }
};

}  // namespace veldomark
