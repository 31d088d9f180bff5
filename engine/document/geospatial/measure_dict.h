// Views of a measure dictionary, which ties a viewport or an image to the world, and of its coordinate systems. The
// numbers that stand for types and units are the facade's; 0 is a missing or unknown one.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;

enum class MeasureArray { kBounds, kGPTS, kLPTS };

class TZaltoPDFMeasureDict {
 public:
  explicit TZaltoPDFMeasureDict(TPDFDictionary& dictionary) : dictionary_(dictionary) {}

  /// 1 rectilinear, 2 geospatial.
  int CoordinateSystem() const;
  /// Anything but 1 is geospatial.
  void SetCoordinateSystem(int id);

  int Count(MeasureArray array) const;
  /// Cuts the array or adds zeros; one that holds more than numbers starts empty. False for an absurd count.
  bool SetCount(MeasureArray array, int count);
  /// `index` counts from 0.
  double Item(MeasureArray array, int index) const;
  /// False when there is no such item, and also when the item replaced was no number.
  bool SetItem(MeasureArray array, int index, double value);

  /// The geographic and the display coordinate system, made empty when missing.
  TPDFDictionary& GetGCSDict();
  TPDFDictionary& GetDCSDict();

  /// The preferred unit of lengths (0), areas (1) or angles (2).
  int GetPDU(int index) const;
  /// False, changing nothing, when a unit is unknown.
  bool SetPDU(int linear_unit, int area_unit, int angular_unit);

 private:
  TPDFDictionary& dictionary_;
};

class TZaltoPDFCoordinateSystemDict {
 public:
  explicit TZaltoPDFCoordinateSystemDict(TPDFDictionary& dictionary) : dictionary_(dictionary) {}

  /// 1 geographic, 2 projected.
  int DictType() const;
  void SetDictType(int type);
  int EPSG() const;
  void SetEPSG(int code);
  std::u16string WKT() const;
  void SetWKT(std::u16string_view text);

 private:
  TPDFDictionary& dictionary_;
};

}  // namespace veldomark
