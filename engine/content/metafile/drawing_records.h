// The records that draw. Each function plays a record of its family, and returns false for any other.
#pragma once

#include "engine/content/metafile/playback.h"

namespace veldomark::metafile {

/// Lines, polygons and curves.
bool PlayLineRecord(Playback& playback, emf::RecordType type, emf::RecordReader& fields);
/// Rectangles, ellipses, arcs, pixels and regions.
bool PlayShapeRecord(Playback& playback, emf::RecordType type, emf::RecordReader& fields);
bool PlayGradientRecord(Playback& playback, emf::RecordType type, emf::RecordReader& fields);
bool PlayTextRecord(Playback& playback, emf::RecordType type, emf::RecordReader& fields);
bool PlayBitmapRecord(Playback& playback, emf::RecordType type, emf::RecordReader& fields);

}  // namespace veldomark::metafile
