// Draws a page on a target, or shows its content to an observer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/render_settings.h"

namespace veldomark {

class ContentListener;
class ContentReadings;
class ContentWindow;
class ContentObserver;
class RenderTarget;
class SilentAnnotations;
class TPDFFontCollection;
class TPDFPintura;
struct Matrix;
struct ResourceCache;
class ViewerAppearances;

/// Serves the pages of one document, and remembers their colour spaces, patterns and images from one to the next.
struct RenderSession;

class TPDFRenderer {
 public:
  explicit TPDFRenderer(TPDFFontCollection& fonts, RenderOptions options = {});
  ~TPDFRenderer();

  RenderOptions& Options() { return options_; }

  /// False when nothing was delivered: there is no page, or the target refused it. A page that is damaged is drawn as
  /// far as it goes, and leaves an error text.
  bool Render(const TPDFDictionary* page, RenderTarget& target);
  /// Goes through the page's content and annotations in its own user space, without drawing.
  void Observe(const TPDFDictionary* page, ContentObserver& observer);
  /// The same, with `content` in place of the page's content: its own, as a listing joins it, cut between two of its
  /// operators at the outermost level (outside any q, text object, marked content or path). The observer's
  /// EndPageContent stands for the rest.
  void ObserveUpTo(const TPDFDictionary* page, ContentObserver& observer, std::string_view content);
  /// Goes through the page's content and the forms that it draws in its own user space, without drawing, for the
  /// listener; annotations are left out.
  void List(const TPDFDictionary* page, ContentListener& listener);

  /// The last failure of the last page; empty when there was none.
  const std::string& ErrorDesc() const { return error_; }
  /// True when the last page failed because the back end's library cannot be found or loaded.
  bool BackEndMissing() const { return back_end_missing_; }
  /// Needed after the document has changed.
  void ClearCachedResources();
  /// For a renderer kept to draw the same pages again, part by part: it keeps every image from its first drawing.
  void KeepImagesAtFirstSight() { keeps_images_at_first_sight_ = true; }
  /// Takes the tokens of long page contents from `readings`, under `owner`, which names the state of the document
  /// that the pages are of; null to cut them on each drawing.
  void ShareContentReadings(ContentReadings* readings, uint64_t owner) {
    readings_ = readings;
    readings_owner_ = owner;
  }
  /// For the readings of pages that Observe makes: the annotations that show nothing to them, which the document
  /// remembers from one reading to the next.
  void RememberSilentAnnotations(SilentAnnotations& silent) { silent_ = &silent; }

 private:
  /// What the cached colours and images depend on.
  struct Decoding {
    bool for_observer = false;
    bool gamma_correction = false;
    bool without_profiles = false;
    bool operator==(const Decoding&) const = default;
  };

  /// The page is turned clockwise by `angle` degrees on the canvas.
  void RunPage(const TPDFDictionary& page, TPDFPintura& canvas, const Matrix& matrix, int angle,
               ContentObserver* observer, ContentListener* listener = nullptr);
  /// Goes through the page's own content for RunPage; false when it ended before its end.
  bool RunPageContent(const TPDFDictionary& page, RenderSession& session, const TPDFDictionary* resources,
                      const Matrix& matrix);

  /// The page's own content, from the shared reading where there is one.
  ContentWindow LoadPageContent(const TPDFDictionary& page);

  TPDFFontCollection& fonts_;
  RenderOptions options_;
  std::unique_ptr<ResourceCache> resources_;
  /// Made for the options' form, and gone with the resources: the cache knows what it makes by its address.
  std::unique_ptr<ViewerAppearances> made_;
  Decoding decoding_;
  std::string error_;
  bool back_end_missing_ = false;
  bool keeps_images_at_first_sight_ = false;
  SilentAnnotations* silent_ = nullptr;
  std::optional<std::string_view> content_part_;  ///< Of ObserveUpTo, while it runs.
  ContentReadings* readings_ = nullptr;
  uint64_t readings_owner_ = 0;
};

}  // namespace veldomark
