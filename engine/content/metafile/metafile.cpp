/*
 * Converts a metafile by playing its records, one after another, into a content stream that
 * becomes a form XObject. Files of the older kind are first rewritten as enhanced ones, so there
 * is a single path from there on. Playback holds all drawing state between records, and its Finish
 * must come after the last of them.
 */
#include "engine/content/metafile/metafile.h"

#include "engine/content/metafile/drawing_records.h"
#include "engine/core/structure.h"
#include "platform/gdi/emf/wmf_to_emf.h"

namespace veldomark {
namespace {

// Offers the record to one handler after another until one accepts it. Whatever a handler changed
// before it threw stays in force.
void Play(metafile::Playback& playback, emf::Record& record) {
  using namespace metafile;
  try {
    if (playback.Apply(record.type, record.fields)) return;
    for (const auto play : {PlayLineRecord, PlayShapeRecord, PlayTextRecord, PlayBitmapRecord, PlayGradientRecord}) {
      if (play(playback, record.type, record.fields)) return;
    }
  } catch (const emf::BadRecord&) {
    // One bad record does not spoil the picture.
  }
}

}  // namespace

std::optional<ConvertedMetafile> ConvertMetafile(TPDFStructure& store, std::string_view file,
                                                 const MetafileOptions& options, MetafileFonts& fonts) {
  const std::optional<std::string> redrawn = emf::WmfToEmf(file);
  // `file` now points into `redrawn`, which therefore has to live until the last record is taken.
  if (redrawn) file = *redrawn;
  const auto header = emf::ReadHeader(file);
  if (!header) return std::nullopt;

  TPDFDictionary* resources = store.NewDictionary();
  metafile::Playback playback(*header, *resources, options, fonts);
  for (auto record = emf::TakeRecord(file); record && !playback.IsOverflowing(); record = emf::TakeRecord(file)) {
    Play(playback, *record);
  }

  TPDFStream* form = store.NewStream(playback.Finish(), /*compress=*/true);
  TPDFDictionary& dictionary = *form->Dictionary();
  const double side = std::min(header->Width(), header->Height());
  dictionary.AddName("Type", "XObject");
  dictionary.AddName("Subtype", "Form");
  dictionary.AddNumber("FormType", 1);
  // A picture of 200 x 100 gets a box of 2 x 1, which matches the scale that Playback writes at
  // the start of the content.
  dictionary.AddRect("BBox", {0, 0, header->Width() / side, header->Height() / side});
  dictionary.AddMatrix("Matrix", {});
  dictionary.Add("Resources", resources);
  return ConvertedMetafile{form, header->Width(), header->Height()};
}

}  // namespace veldomark
