#include "engine/content/annotations/annotation_properties.h"

#include <algorithm>

#include "engine/core/structure.h"
#include "engine/core/text_strings.h"

namespace veldomark {
namespace {

struct OwnText {
  AnnotTag tag;
  std::string_view key;
  bool writable = true;
};

constexpr OwnText kOwnTexts[] = {
    {AnnotTag::kContents, "Contents"}, {AnnotTag::kName, "NM"},      {AnnotTag::kModified, "M", false},
    {AnnotTag::kAuthor, "T"},          {AnnotTag::kSubject, "Subj"}, {AnnotTag::kOverlayText, "OverlayText", false},
    {AnnotTag::kTitle, "T"},           {AnnotTag::kRichText, "RC"},
};

/// A file name in a dictionary inside the action.
struct ActionFile {
  AnnotTag tag;
  std::string_view action_type;
  std::string_view holder;
  std::string_view key;
};

constexpr ActionFile kActionFiles[] = {
    {AnnotTag::kWindowsLaunchFile, "Launch", "Win", "F"}, {AnnotTag::kLaunchFile, "Launch", "F", "F"},
    {AnnotTag::kUnicodeLaunchFile, "Launch", "F", "UF"},  {AnnotTag::kRemoteFile, "GoToR", "F", "F"},
    {AnnotTag::kUnicodeRemoteFile, "GoToR", "F", "UF"},
};

constexpr std::string_view kSubtypesWithoutAuthor[] = {"",       "Link",   "Popup",       "Movie",
                                                       "Widget", "Screen", "PrinterMark", "TrapNet"};

constexpr int kQuadSize = 8;
constexpr int kMostQuads = 100'000;
/// Where the file has each corner of an AnnotQuad.
constexpr int kCornerOffsets[] = {4, 6, 2, 0};

template <class Row, size_t kSize>
const Row* FindRow(const Row (&table)[kSize], AnnotTag tag) {
  const Row* row = std::ranges::find(table, tag, &Row::tag);
  return row == std::end(table) ? nullptr : row;
}

std::u16string ReadActionFile(const TPDFDictionary* action, const ActionFile& file) {
  if (!action) return {};
  auto* plain = file.holder == file.key ? action->Find<TPDFString>(file.key) : nullptr;
  return TextOf(plain ? plain : action->FindPath({file.holder, file.key}));
}

PageBox BoxOf(const TPDFDictionary& annotation) {
  const auto* numbers = annotation.Find<TPDFArray>("Rect");
  if (!numbers) return {};
  const Rect rect =
      Rect{numbers->NumberAt(0), numbers->NumberAt(1), numbers->NumberAt(2), numbers->NumberAt(3)}.Normalized();
  return {rect.x0, rect.y1, rect.Width(), rect.Height()};
}

/// Null for other tags.
double* BoxField(PageBox& box, AnnotTag tag) {
  if (tag < AnnotTag::kLeft || tag > AnnotTag::kHeight) return nullptr;
  double* const fields[] = {&box.left, &box.top, &box.width, &box.height};
  return fields[static_cast<int>(tag) - static_cast<int>(AnnotTag::kLeft)];
}

}  // namespace

TPDFDictionary* AnnotationProperties::Action(std::string_view type) const {
  auto* action = annotation_.Find<TPDFDictionary>("A");
  return action && action->NameValue("S") == type ? action : nullptr;
}

TPDFDictionary& AnnotationProperties::ChangeAction(std::string_view type) {
  annotation_.PurgeKey("Dest");  // Viewers would follow that instead.
  TPDFDictionary* action = annotation_.EnsureDictionary("A");
  action->AddName("S", type);
  return *action;
}

std::u16string AnnotationProperties::GetStringProp(AnnotTag tag) const {
  const std::string_view subtype = annotation_.NameValue("Subtype");
  if (tag == AnnotTag::kAuthor && std::ranges::count(kSubtypesWithoutAuthor, subtype) > 0) return {};
  if (const OwnText* text = FindRow(kOwnTexts, tag)) return annotation_.TextValue(text->key);
  if (const ActionFile* file = FindRow(kActionFiles, tag)) return ReadActionFile(Action(file->action_type), *file);
  switch (tag) {
    case AnnotTag::kSubtype:
      return AsciiToWide(subtype);
    case AnnotTag::kActionType:
      return AsciiToWide(NameOf(annotation_.FindPath({"A", "S"})));
    case AnnotTag::kUri:
      return Action("URI") ? UTF8ToWideSkipInvalid(Action("URI")->StringValue("URI")) : u"";
    case AnnotTag::kJavaScript:
      return Action("JavaScript") ? TextOf(Action("JavaScript")->Find<TPDFString>("JS")) : u"";
    case AnnotTag::kColorSpace: {
      const size_t count = annotation_.NumbersValue("C").size();
      return count == 1 ? u"Gray" : count == 3 ? u"RGB" : count == 4 ? u"CMYK" : u"";
    }
    default:
      return {};
  }
}

bool AnnotationProperties::SetStringProp(AnnotTag tag, std::u16string_view value) {
  if (tag == AnnotTag::kContents) {
    SetContents(value);
  } else if (const OwnText* text = FindRow(kOwnTexts, tag); text && text->writable) {
    annotation_.AddText(text->key, value);
  } else if (const ActionFile* file = FindRow(kActionFiles, tag)) {
    ChangeAction(file->action_type).EnsureDictionary(file->holder)->AddText(file->key, value);
  } else if (tag == AnnotTag::kUri) {
    ChangeAction("URI").AddString("URI", WideToUTF8(value));
  } else if (tag == AnnotTag::kJavaScript && annotation_.Find<TPDFDictionary>("A")) {
    TPDFDictionary& action = ChangeAction("JavaScript");
    action.AddName("Type", "Action");
    action.AddText("JS", value);
  } else {
    return false;
  }
  return true;
}

int AnnotationProperties::GetIntegerProp(AnnotTag tag) const {
  const TPDFDictionary* remote = Action("GoToR");
  if (tag == AnnotTag::kFlags) return annotation_.IntValue("F");
  if (tag == AnnotTag::kRemotePage) {
    const auto* destination = remote ? remote->Find<TPDFArray>("D") : nullptr;
    return destination && destination->At<TPDFNumeric>(0) ? ClampToInt(destination->IntAt(0) + 1.0) : 0;
  }
  const TPDFDictionary* opener = remote ? remote : Action("Launch");
  const auto* new_window = opener && tag == AnnotTag::kNewWindow ? opener->Find<TPDFBoolean>("NewWindow") : nullptr;
  return !new_window ? 0 : new_window->AsBoolean() ? 1 : 2;
}

bool AnnotationProperties::SetIntegerProp(AnnotTag tag, int value) {
  auto* destination = annotation_.FindPath<TPDFArray>({"A", "D"});
  if (tag == AnnotTag::kFlags) {
    annotation_.AddNumber("F", value);
  } else if (tag == AnnotTag::kRemotePage && destination && destination->At<TPDFNumeric>(0)) {
    destination->Replace(0, annotation_.Owner().NewNumeric(value - 1.0));
  } else {
    return false;
  }
  return true;
}

double AnnotationProperties::ColorComponent(size_t component_count, int index) const {
  const std::vector<double> color = annotation_.NumbersValue("C");
  return color.size() == component_count ? color[index] : 0;
}

double AnnotationProperties::GetDoubleProp(AnnotTag tag) const {
  const auto after = [&](AnnotTag first) { return static_cast<int>(tag) - static_cast<int>(first); };
  PageBox box = BoxOf(annotation_);
  if (const double* field = BoxField(box, tag)) return *field;
  if (tag == AnnotTag::kGray) return ColorComponent(1, 0);
  if (tag >= AnnotTag::kRed && tag <= AnnotTag::kBlue) return ColorComponent(3, after(AnnotTag::kRed));
  if (tag >= AnnotTag::kCyan && tag <= AnnotTag::kBlack) return ColorComponent(4, after(AnnotTag::kCyan));
  const auto* border = annotation_.Find<TPDFDictionary>("BS");
  return tag == AnnotTag::kBorderWidth && border ? border->NumberValue("W", 1) : 0;
}

bool AnnotationProperties::SetDoubleProp(AnnotTag tag, double value) {
  PageBox box = BoxOf(annotation_);
  double* field = BoxField(box, tag);
  if (!field) return false;
  *field = value;
  SetRect(box);
  return true;
}

TPDFDictionary* AnnotationProperties::InReplyTo() const { return Resolve<TPDFDictionary>(annotation_.FindRef("IRT")); }

TPDFArray* AnnotationProperties::GoToDestination() const {
  auto* destination = Action("GoTo") ? Action("GoTo")->Find<TPDFArray>("D") : nullptr;
  return destination && As<TPDFIndRef>(destination->GetItem(0)) ? destination : nullptr;
}

void AnnotationProperties::SetRect(const PageBox& box) {
  annotation_.AddRect("Rect", {box.left, box.Bottom(), box.Right(), box.top});
}

void AnnotationProperties::SetContents(std::u16string_view text) {
  annotation_.AddText("Contents", text);
  annotation_.PurgeKey("RC");
}

void AnnotationProperties::SetColor(std::initializer_list<double> components) {
  annotation_.AddNumbers("C", components);
}

void AnnotationProperties::SetOpacity(double opacity) { annotation_.AddNumber("CA", opacity); }

void AnnotationProperties::SetBorderStyle(double width, BorderStyle style, double dash_on, double dash_off) {
  static constexpr std::string_view kNames[] = {"S", "D", "B", "I", "U"};
  // Always a new one, since documents often give all their links the same.
  TPDFDictionary* border = annotation_.Owner().MakeIndirect(annotation_.Owner().NewDictionary());
  border->AddName("Type", "Border");
  border->AddNumber("W", width);
  border->AddName("S", kNames[static_cast<int>(style)]);
  if (style == BorderStyle::kDashed) border->AddNumbers("D", {dash_on, dash_off});
  annotation_.Add("BS", border);
}

int AnnotationProperties::QuadCount() const {
  const auto* numbers = annotation_.Find<TPDFArray>("QuadPoints");
  return numbers ? numbers->Count() / kQuadSize : 0;
}

double AnnotationProperties::QuadCoordinate(int quad_number, int coordinate) const {
  if (quad_number < 1 || quad_number > QuadCount() || coordinate < 1 || coordinate > kQuadSize) return 0;
  const int offset = kCornerOffsets[(coordinate - 1) / 2] + (coordinate - 1) % 2;
  return annotation_.Find<TPDFArray>("QuadPoints")->NumberAt((quad_number - 1) * kQuadSize + offset);
}

bool AnnotationProperties::SetQuad(int quad_number, const AnnotQuad& quad) {
  if (quad_number < 1 || quad_number > kMostQuads) return false;
  TPDFArray* numbers = annotation_.EnsureArray("QuadPoints");
  while (numbers->Count() < quad_number * kQuadSize) numbers->AddNumber(0);
  for (size_t corner = 0; corner < quad.size(); ++corner) {
    const int index = (quad_number - 1) * kQuadSize + kCornerOffsets[corner];
    numbers->Replace(index, annotation_.Owner().NewNumeric(quad[corner].x));
    numbers->Replace(index + 1, annotation_.Owner().NewNumeric(quad[corner].y));
  }
  return true;
}

}  // namespace veldomark
