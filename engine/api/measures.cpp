// Geospatial dictionaries: those of pages, and the measure dictionaries of viewports and images.
#include "engine/api/facade_state.h"
#include "engine/api/forwarding.h"
#include "engine/document/geospatial/lgi_dict.h"
#include "engine/document/geospatial/measure_dict.h"
#include "engine/images/image.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

using Measure = TZaltoPDFMeasureDict;
using CoordinateSystem = TZaltoPDFCoordinateSystemDict;

/// What `operation` gives for a view of the dictionary with that ID; 0 or nothing for a bad ID.
template <class View, class Operation>
auto Read(const FacadeState& state, int id, Operation operation) {
  // The ID may come from a caller, so it may name nothing or something that is not a dictionary.
  // The pointer is tested before a view is built on it.
  auto* dictionary = state.IDToDocumentObject<TPDFDictionary>(id);
  // The decltype only names the result type and evaluates nothing, so the null pointer is not
  // followed there. The braces give that type's empty value: 0 for int and double, an empty string
  // for text.
  return dictionary ? operation(View(*dictionary)) : decltype(operation(View(*dictionary))){};
}

/// The same for a change. An operation without a result succeeds.
template <class View, class Operation>
int Change(const FacadeState& state, int id, Operation operation) {
  // The document is told of the change before the ID is looked up, so this call is made even when
  // the ID turns out to be bad and the result is 0.
  state.ChangeDocument();
  // Read needs a value to return, and some setters have none. Succeeds turns both kinds into one
  // result that Read can pass on, and a bad ID still gives 0.
  return Read<View>(state, id, [&](View view) { return Succeeds(operation, view); });
}

// This and the three helpers below serve the Bounds, GPTS and LPTS methods alike. The MeasureArray
// value picks the array, so the public methods differ in that argument alone.
int Count(const FacadeState& state, int id, MeasureArray array) {
  return Read<Measure>(state, id, [&](Measure measure) { return measure.Count(array); });
}

// Goes through Change rather than Read, so the document learns of the new length. The result is
// whatever the view reports for the count, or 0 for a bad ID.
int SetCount(const FacadeState& state, int id, MeasureArray array, int count) {
  return Change<Measure>(state, id, [&](Measure measure) { return measure.SetCount(array, count); });
}

// A bad ID gives 0.0, which looks the same as a stored zero. A caller that must tell them apart
// has to check the ID or the count first.
double Item(const FacadeState& state, int id, MeasureArray array, int index) {
  return Read<Measure>(state, id, [&](Measure measure) { return measure.Item(array, ToOffset(index)); });
}

int SetItem(const FacadeState& state, int id, MeasureArray array, int index, double value) {
  // The index is converted with ToOffset here and in Item, so the public methods must pass on the
  // caller's index unconverted. Converting it twice would address another element.
  return Change<Measure>(state, id, [&](Measure measure) { return measure.SetItem(array, ToOffset(index), value); });
}

// Looks up one entry of the viewport's dictionary and hands it out as an ID of its own. It only
// reads, so the document is not marked as changed.
int ViewPortEntryID(FacadeState& state, int view_port_id, std::string_view key) {
  const auto* view_port = state.IDToDocumentObject<TPDFDictionary>(view_port_id);
  // What Find gives goes to ObjectToID unchecked, so a viewport without the entry depends on how
  // ObjectToID treats a missing object. The 0 here covers only a bad viewport ID.
  return view_port ? state.ObjectToID(view_port->Find<TPDFDictionary>(key)) : 0;
}

}  // namespace

int TZaltoPDF::AddLGIDictToPage(std::u16string_view dict_content) {
  // The page is fetched through ChangePages because the dictionary is added to it. The methods
  // that only read use Pages instead.
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  // The && yields a bool that becomes 1 or 0. Without a page the content is neither converted nor
  // added.
  return page && AddLGIDict(*page, WideToAnsi(dict_content));
}

int TZaltoPDF::GetPageLGIDictCount() {
  const TPDFDictionary* page = state_->Pages().ThisPage();
  return page ? GetLGIDictCount(*page) : 0;
}

std::u16string TZaltoPDF::GetPageLGIDictContent(int dict_index) {
  const TPDFDictionary* page = state_->Pages().ThisPage();
  return page ? AnsiToWide(GetLGIDictContent(*page, ToOffset(dict_index))) : u"";
}

int TZaltoPDF::DeletePageLGIDict(int dict_index) {
  // Fetched for changing, like in AddLGIDictToPage, before it is known whether a dictionary with
  // that index exists.
  TPDFDictionary* page = state_->ChangePages().ThisPage();
  return page && DeleteLGIDict(*page, ToOffset(dict_index));
}

int TZaltoPDF::GetImageMeasureDict() {
  // Works on the selected image rather than on an ID, so an image must have been selected before.
  // Without one the result is 0.
  const TPDFImage* image = state_->Selection().image;
  return image ? state_->ObjectToID(image->GetMeasureDict()) : 0;
}

int TZaltoPDF::GetImagePtDataDict() {
  const TPDFImage* image = state_->Selection().image;
  return image ? state_->ObjectToID(image->GetPtDataDict()) : 0;
}

// The resulting ID can be given to the GetMeasureDict and SetMeasureDict methods, which look up
// their dictionary by such an ID.
int TZaltoPDF::GetViewPortMeasureDict(int view_port_id) { return ViewPortEntryID(*state_, view_port_id, "Measure"); }

int TZaltoPDF::GetViewPortPtDataDict(int view_port_id) { return ViewPortEntryID(*state_, view_port_id, "PtData"); }

int TZaltoPDF::GetMeasureDictCoordinateSystem(int measure_dict_id) {
  return Read<Measure>(*state_, measure_dict_id, [](Measure measure) { return measure.CoordinateSystem(); });
}

int TZaltoPDF::SetMeasureDictCoordinateSystem(int measure_dict_id, int coordinate_system_id) {
  // The setter has no result, so this gives 1 for every ID that names a dictionary, whatever the
  // coordinate system number is.
  return Change<Measure>(*state_, measure_dict_id,
                         [&](Measure measure) { measure.SetCoordinateSystem(coordinate_system_id); });
}

int TZaltoPDF::GetMeasureDictBoundsCount(int measure_dict_id) {
  return Count(*state_, measure_dict_id, MeasureArray::kBounds);
}

int TZaltoPDF::SetMeasureDictBoundsCount(int measure_dict_id, int new_count) {
  return SetCount(*state_, measure_dict_id, MeasureArray::kBounds, new_count);
}

double TZaltoPDF::GetMeasureDictBoundsItem(int measure_dict_id, int item_index) {
  return Item(*state_, measure_dict_id, MeasureArray::kBounds, item_index);
}

int TZaltoPDF::SetMeasureDictBoundsItem(int measure_dict_id, int item_index, double new_value) {
  return SetItem(*state_, measure_dict_id, MeasureArray::kBounds, item_index, new_value);
}

int TZaltoPDF::GetMeasureDictGPTSCount(int measure_dict_id) {
  return Count(*state_, measure_dict_id, MeasureArray::kGPTS);
}

int TZaltoPDF::SetMeasureDictGPTSCount(int measure_dict_id, int new_count) {
  return SetCount(*state_, measure_dict_id, MeasureArray::kGPTS, new_count);
}

double TZaltoPDF::GetMeasureDictGPTSItem(int measure_dict_id, int item_index) {
  return Item(*state_, measure_dict_id, MeasureArray::kGPTS, item_index);
}

int TZaltoPDF::SetMeasureDictGPTSItem(int measure_dict_id, int item_index, double new_value) {
  return SetItem(*state_, measure_dict_id, MeasureArray::kGPTS, item_index, new_value);
}

int TZaltoPDF::GetMeasureDictLPTSCount(int measure_dict_id) {
  return Count(*state_, measure_dict_id, MeasureArray::kLPTS);
}

int TZaltoPDF::SetMeasureDictLPTSCount(int measure_dict_id, int new_count) {
  return SetCount(*state_, measure_dict_id, MeasureArray::kLPTS, new_count);
}

double TZaltoPDF::GetMeasureDictLPTSItem(int measure_dict_id, int item_index) {
  return Item(*state_, measure_dict_id, MeasureArray::kLPTS, item_index);
}

int TZaltoPDF::SetMeasureDictLPTSItem(int measure_dict_id, int item_index, double new_value) {
  return SetItem(*state_, measure_dict_id, MeasureArray::kLPTS, item_index, new_value);
}

int TZaltoPDF::GetMeasureDictPDU(int measure_dict_id, int unit_index) {
  // Reads one unit at a time by its index, whereas SetMeasureDictPDU takes all three together. To
  // change a single unit, read the other two first and pass them back.
  return Read<Measure>(*state_, measure_dict_id, [&](Measure measure) { return measure.GetPDU(ToOffset(unit_index)); });
}

int TZaltoPDF::SetMeasureDictPDU(int measure_dict_id, int linear_unit, int area_unit, int angular_unit) {
  return Change<Measure>(*state_, measure_dict_id,
                         [&](Measure measure) { return measure.SetPDU(linear_unit, area_unit, angular_unit); });
}

int TZaltoPDF::GetMeasureDictGCSDict(int measure_dict_id) {
  return Read<Measure>(*state_, measure_dict_id,
                       [&](Measure measure) { return state_->ObjectToID(&measure.GetGCSDict()); });
}

int TZaltoPDF::GetMeasureDictDCSDict(int measure_dict_id) {
  return Read<Measure>(*state_, measure_dict_id,
                       [&](Measure measure) { return state_->ObjectToID(&measure.GetDCSDict()); });
}

int TZaltoPDF::GetCSDictType(int cs_dict_id) {
  // The same Read works on another view here. The view type is named explicitly because it cannot
  // be deduced from the lambda.
  return Read<CoordinateSystem>(*state_, cs_dict_id, [](CoordinateSystem system) { return system.DictType(); });
}

int TZaltoPDF::SetCSDictType(int cs_dict_id, int new_dict_type) {
  return Change<CoordinateSystem>(*state_, cs_dict_id,
                                  [&](CoordinateSystem system) { system.SetDictType(new_dict_type); });
}

int TZaltoPDF::GetCSDictEPSG(int cs_dict_id) {
  return Read<CoordinateSystem>(*state_, cs_dict_id, [](CoordinateSystem system) { return system.EPSG(); });
}

int TZaltoPDF::SetCSDictEPSG(int cs_dict_id, int new_epsg) {
  return Change<CoordinateSystem>(*state_, cs_dict_id, [&](CoordinateSystem system) { system.SetEPSG(new_epsg); });
}

std::u16string TZaltoPDF::GetCSDictWKT(int cs_dict_id) {
  return Read<CoordinateSystem>(*state_, cs_dict_id, [](CoordinateSystem system) { return system.WKT(); });
}

int TZaltoPDF::SetCSDictWKT(int cs_dict_id, std::u16string_view new_wkt) {
  // Like the other two CSDict setters this has no result of its own, so 1 says that the ID named a
  // dictionary and not that the text was understood.
  return Change<CoordinateSystem>(*state_, cs_dict_id, [&](CoordinateSystem system) { system.SetWKT(new_wkt); });
}

}  // namespace veldomark
