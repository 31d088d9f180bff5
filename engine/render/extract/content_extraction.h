// What a reading of a page hands its text funnel and its image list, and what its content handed them, kept so that
// a reading after an edit goes through only the part of the content that a listing went through again, and takes
// the rest over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/extract/funnel_feeder.h"
#include "engine/render/extract/image_list.h"
#include "engine/render/extract/text_funnel.h"
#include "engine/render/interpreter/content_observer.h"

namespace veldomark {

class TPDFStream;

/// What the page's own content (and the forms that it draws) handed on, in order: the text funnel's runs and the
/// breaks between them, and the images placed. Kept by the listing of the same page.
class ContentExtraction {
 public:
  /// Whether a reading after an edit may take part of it over: nothing of it is unnumbered, and no show is in a
  /// Type 3 font, whose glyphs' images a reading of text and images together leaves out.
  bool TakesOver() const { return takes_over_; }
  bool Suits(const TZovExtractionOptions& options, TPDFTextFunnel::Unit unit) const;
  /// For what a reading that failed recorded; what it holds is let go.
  void Refuse();
  /// How much of it was taken over from the reading before an edit, rather than read.
  size_t TakenOver() const { return taken_over_; }
  /// What the reading was made for, which it keeps, so that it is told by it: a listing's own.
  void KeepFor(std::shared_ptr<const void> owner) { owner_ = std::move(owner); }
  const void* Owner() const { return owner_.get(); }

 private:
  friend class PageReader;

  enum class Kind : uint8_t { kRun, kMatch, kImage };
  struct Event {
    Kind kind = Kind::kRun;
    bool match = false;  ///< Of kMatch.
    int number = -1;     ///< The show that handed it on, or the image's drawing.
    uint32_t index = 0;  ///< Into `runs_` or `images_`.
  };
  /// A TextRun that owns what it shows.
  struct Run {
    TextRun run;  ///< Its views are those of the members below.
    std::u16string text;
    std::vector<double> offsets;
    std::string font_name;

    TextRun View() const;
  };
  struct Image {
    ObservedImage image;  ///< Without its stream, which is another document's; without the decoder of an inline one.
    int object_number = 0;
  };

  std::vector<Event> events_;
  std::vector<Run> runs_;
  std::vector<Image> images_;
  TZovExtractionOptions options_;
  TPDFTextFunnel::Unit unit_ = TPDFTextFunnel::Unit::kPhrases;
  bool takes_over_ = true;
  size_t taken_over_ = 0;  ///< Events.
  size_t bytes_ = 0;       ///< Held, roughly.
  std::shared_ptr<const void> owner_;
};

/// How the shows and images after the point where a listing after an edit took over are numbered before and now.
struct ExtractionTakeover {
  const ContentExtraction* earlier = nullptr;
  /// The page's content as the listing after the edit joined it, cut where it took over.
  std::string_view content;
  int shows_before = 0;
  int images_before = 0;
  int shows_now = 0;
  int images_now = 0;
  /// The image XObject of an object number in the document read now.
  std::function<TPDFStream*(int)> image_stream;
};

/// Hands what a reading of the page meets to a text funnel and an image list, and records in a ContentExtraction
/// what its content hands on. With a takeover, the reading goes through the content only up to where the listing
/// took over, and what `earlier` recorded from there stands for the rest.
class PageReader final : public ContentObserver, private TextRunSink {
 public:
  PageReader(TPDFTextFunnel& funnel, TPDFImageList& images, ContentExtraction& record,
             const ExtractionTakeover* takeover = nullptr);

  /// Whether a show in a Type 3 font was met: the image list is then not what a reading for it alone gives.
  bool ShowedType3() const { return showed_type3_; }
  /// Whether the page's content was gone through to its end, and what it took over could be.
  bool ReadContent() const { return content_ended_ && !failed_; }

  std::optional<Point> ShowText(std::span<const TextElement> elements, const TPDFGraphicsState& state, bool visible,
                                int show) override;
  void BeginPageContent() override { in_content_ = true; }
  void EndPageContent() override;
  bool WantsImages() const override { return true; }
  void ShowImage(const ObservedImage& image) override;

 private:
  const TZovExtractionOptions& Options() const override { return funnel_.Options(); }
  bool SplitWords() const override { return funnel_.SplitWords(); }
  void AddText(TextRun run) override;
  void SetNextMatch(bool match) override;

  void RecordRun(const TextRun& run);
  void RecordImage(const ObservedImage& image);
  /// Hands on what `earlier` recorded after the point of the takeover, renumbered; false when it cannot be.
  bool TakeOver();

  TPDFTextFunnel& funnel_;
  TPDFImageList& images_;
  ContentExtraction& record_;
  const ExtractionTakeover* takeover_;
  FunnelFeeder feeder_;
  int show_ = -1;  ///< The show being read.
  bool in_content_ = false;
  bool content_ended_ = false;
  bool failed_ = false;
  bool showed_type3_ = false;
};

}  // namespace veldomark
