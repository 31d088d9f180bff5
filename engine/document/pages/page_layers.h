// The content streams ("layers") of the selected page, and the painter that draws into one of them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/content/painter.h"
#include "engine/core/objects.h"

namespace veldomark {

class ContentSharing;
struct DocumentSettings;

/// An empty indirect stream that bears the engine's mark.
TPDFStream* NewOwnLayer(TPDFStructure& store);
bool IsOwnLayer(const TPDFStream* stream);

/// Drawing never goes into a stream that another program wrote, unless unsafe layers are allowed: a page whose last
/// stream is not the engine's own gets one more. That layer is counted and selected at once, but is made only when
/// something is written, so that looking at a page changes nothing in the file.
///
/// The painter holds only what has been drawn since the layer was selected or rewritten; each operation's bytes are
/// appended to the stream as it ends. A stream that other pages use is copied before it is changed.
///
/// Layers are numbered from 1. Without a page there are none, and nothing changes.
class PageLayers {
 public:
  PageLayers(const DocumentSettings& settings, ContentSharing& sharing);
  PageLayers(const PageLayers&) = delete;
  PageLayers& operator=(const PageLayers&) = delete;

  /// Turns to a page, which may be null, selects its last layer and clears the painter.
  void Bind(TPDFIndRef* page);
  TPDFPainter& Painter() { return painter_; }

  int LayerCount() const;
  int Layer() const { return layer_; }
  /// Selects the nearest layer that exists, and clears the painter.
  void SetLayer(int layer);
  /// False for a selected layer with filters other than Flate, which drawing leaves alone.
  bool CanDraw() const { return can_draw_; }
  /// Whether the selected layer is the engine's own.
  bool ZaltoPDFLayer() const;

  /// Appends an own layer, selects it and returns its number.
  int NewLayer();
  /// Ends as `Bind` does.
  bool MoveLayer(int from, int to);
  bool DeleteLayer();
  /// Adds one layer before all others and one after them, which is selected.
  void Wrap(std::string before, std::string after);
  /// Joins all layers, inside one "q" and "Q", into one own layer.
  bool CombineLayers();
  /// Compresses every layer with Flate alone.
  void Compress();
  /// Leaves two compressed layers: the graphics, and then the text.
  void SplitPageText(int options);

  /// The decoded content of the selected layer.
  std::string ExtractContent() const;
  /// The decoded content of all layers, with a blank between each two, as far as the first `most` bytes.
  std::string ExtractAllContent(size_t most = SIZE_MAX) const;
  /// The same, with where each stream after the first starts in it.
  std::string ExtractAllContent(std::vector<size_t>& stream_starts) const;
  /// Replaces the selected layer's content; drawing goes on after it.
  void SetContent(std::string content);
  /// Replaces the whole content of the page in its first stream, which keeps its dictionary, unless other pages
  /// share it; the others are dropped. The data are compressed with Flate when any stream had a filter, and left
  /// plain otherwise. Ends as `Bind` does.
  void ReplaceContent(std::string content);

 private:
  /// How the latest drawing operation left the stream.
  struct Drawing {
    const TPDFStream* stream = nullptr;
    size_t stream_size = 0;
    size_t painter_size = 0;
  };

  TPDFDictionary* Page() const { return Resolve<TPDFDictionary>(page_); }
  int StoredCount() const;
  /// Null for the layer that is yet to be made, and for an item that is no stream.
  TPDFStream* LayerStream(int layer) const;
  /// The page's Contents as an array that only this page holds, with every counted layer in it.
  TPDFArray& OwnContents();
  TPDFStream& WritableLayer();
  void RemoveItem(TPDFArray& contents, int index);
  void FinishBatch();
  void AppendDrawing(size_t unchanged_size);

  const DocumentSettings& settings_;
  ContentSharing& sharing_;
  TPDFPainter painter_;
  TPDFIndRef* page_ = nullptr;
  bool layers_combined_ = false;
  bool has_unmade_layer_ = false;
  int layer_ = 0;
  bool can_draw_ = false;
  Drawing drawing_;
  /// The pages whose content was looked at for what it leaves in force, before anything was drawn on top of it:
  /// content that another program left changing the matrix or the clip goes between "q" and "Q" first, so that the
  /// drawing lands where it was asked. What this engine drew itself (a state saved on one visit and restored on the
  /// next) is left as it is.
  std::unordered_set<const TPDFDictionary*> checked_pages_;
};

/// Compresses a page's content streams with Flate alone.
void CompressPageContent(const TPDFDictionary* page);

}  // namespace veldomark
