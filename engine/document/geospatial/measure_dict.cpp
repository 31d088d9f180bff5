#include "engine/document/geospatial/measure_dict.h"

#include <algorithm>
#include <span>

#include "engine/core/structure.h"

namespace veldomark {
namespace {

using Names = std::span<const std::string_view>;

constexpr std::string_view kArrayKeys[] = {"Bounds", "GPTS", "LPTS"};
constexpr std::string_view kSubtypes[] = {"RL", "GEO"};
constexpr std::string_view kSystemTypes[] = {"GEOGCS", "PROJCS"};
constexpr std::string_view kLinearUnits[] = {"M", "KM", "FT", "USFT", "MI", "NM"};
constexpr std::string_view kAreaUnits[] = {"SQM", "HA", "SQKM", "SQFT", "A", "SQMI"};
constexpr std::string_view kAngularUnits[] = {"DEG", "GRD"};
constexpr Names kUnits[] = {kLinearUnits, kAreaUnits, kAngularUnits};
constexpr int kMostItems = 1'000'000;

std::string_view KeyOf(MeasureArray array) { return kArrayKeys[static_cast<int>(array)]; }

int CodeOf(Names names, std::string_view name) {
  const auto place = std::ranges::find(names, name);
  return place == names.end() ? 0 : static_cast<int>(place - names.begin()) + 1;
}

std::string_view NameOfCode(Names names, int code) {
  return code >= 1 && code <= std::ssize(names) ? names[code - 1] : "";
}

}  // namespace

int TZaltoPDFMeasureDict::CoordinateSystem() const { return CodeOf(kSubtypes, dictionary_.NameValue("Subtype")); }

void TZaltoPDFMeasureDict::SetCoordinateSystem(int id) { dictionary_.AddName("Subtype", id == 1 ? "RL" : "GEO"); }

int TZaltoPDFMeasureDict::Count(MeasureArray array) const {
  const auto* items = dictionary_.Find<TPDFArray>(KeyOf(array));
  return items ? items->Count() : 0;
}

bool TZaltoPDFMeasureDict::SetCount(MeasureArray array, int count) {
  if (count < 0 || count > kMostItems) return false;
  auto* items = dictionary_.Find<TPDFArray>(KeyOf(array));
  if (!items || !items->AllItemsNumeric()) items = dictionary_.AddArray(KeyOf(array));
  while (items->Count() > count) items->Delete(items->Count() - 1);
  while (items->Count() < count) items->AddNumber(0);
  return true;
}

double TZaltoPDFMeasureDict::Item(MeasureArray array, int index) const {
  const auto* items = dictionary_.Find<TPDFArray>(KeyOf(array));
  return items ? items->NumberAt(index) : 0;
}

bool TZaltoPDFMeasureDict::SetItem(MeasureArray array, int index, double value) {
  auto* items = dictionary_.Find<TPDFArray>(KeyOf(array));
  if (!items) return false;
  const bool was_number = items->At<TPDFNumeric>(index) != nullptr;
  // In full: the usual four decimals of a degree are eleven metres.
  items->Replace(index, dictionary_.Owner().NewExactNumeric(value));
  return was_number;
}

TPDFDictionary& TZaltoPDFMeasureDict::GetGCSDict() { return *dictionary_.EnsureDictionary("GCS"); }

TPDFDictionary& TZaltoPDFMeasureDict::GetDCSDict() { return *dictionary_.EnsureDictionary("DCS"); }

int TZaltoPDFMeasureDict::GetPDU(int index) const {
  const auto* units = dictionary_.Find<TPDFArray>("PDU");
  if (!units || units->Count() != std::ssize(kUnits) || !units->At(index)) return 0;
  return CodeOf(kUnits[index], units->NameAt(index));
}

bool TZaltoPDFMeasureDict::SetPDU(int linear_unit, int area_unit, int angular_unit) {
  const std::string_view names[] = {NameOfCode(kLinearUnits, linear_unit), NameOfCode(kAreaUnits, area_unit),
                                    NameOfCode(kAngularUnits, angular_unit)};
  if (std::ranges::any_of(names, &std::string_view::empty)) return false;
  TPDFArray* units = dictionary_.AddArray("PDU");
  for (const std::string_view name : names) units->AddName(name);
  return true;
}

int TZaltoPDFCoordinateSystemDict::DictType() const { return CodeOf(kSystemTypes, dictionary_.DictType()); }

void TZaltoPDFCoordinateSystemDict::SetDictType(int type) {
  const std::string_view name = NameOfCode(kSystemTypes, type);
  if (!name.empty() || !dictionary_.Has("Type")) dictionary_.AddName("Type", name);
}

int TZaltoPDFCoordinateSystemDict::EPSG() const { return dictionary_.IntValue("EPSG"); }

void TZaltoPDFCoordinateSystemDict::SetEPSG(int code) { dictionary_.AddNumber("EPSG", code); }

std::u16string TZaltoPDFCoordinateSystemDict::WKT() const { return dictionary_.TextValue("WKT"); }

void TZaltoPDFCoordinateSystemDict::SetWKT(std::u16string_view text) { dictionary_.AddText("WKT", text); }

}  // namespace veldomark
