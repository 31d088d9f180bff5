#include "engine/document/direct/direct_pages.h"

#include "engine/core/content_joint.h"
#include "engine/core/inheritance.h"
#include "engine/document/document.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/pages/page_tree.h"

namespace veldomark {
namespace {

constexpr std::string_view kCapturePrefix = "ZaltoPDFCap";
constexpr Rect kDefaultBox = {0, 0, kDefaultPageWidth, kDefaultPageHeight};

enum class Layer { kFirst, kLast };

/// The page gets an array of its own, since other pages may hold the old one.
void AddContentStream(TPDFDictionary& page, Layer layer, std::string content) {
  TPDFStructure& structure = page.Owner();
  TPDFArray* contents = structure.NewArray(ContentItems(&page));
  contents->Insert(layer == Layer::kFirst ? 0 : contents->Count(),
                   structure.NewObjRef(structure.NewStream(std::move(content), /*compress=*/false)));
  page.Add("Contents", contents);
}

std::string Transformation(const Matrix& m, int decimals) {
  std::string text;
  for (const double value : {m.a, m.b, m.c, m.d, m.e, m.f}) text += FormatDecimalPlaces(value, decimals) + ' ';
  return text + "cm ";
}

/// The name under which the page's resources hold the XObject, which is entered when they do not.
std::string UseXObject(TPDFDictionary& page, TPDFStream& xobject) {
  if (!page.Find<TPDFDictionary>("Resources")) {
    const auto* inherited = FindInheritedValue<TPDFDictionary>(&page, "Resources");
    page.Add("Resources", inherited ? page.Owner().Clone(inherited) : page.Owner().NewDictionary());
  }
  TPDFDictionary& xobjects = *page.Find<TPDFDictionary>("Resources")->EnsureDictionary("XObject");
  int64_t highest = 0;
  for (const auto& [name, value] : xobjects.Entries()) {
    if (!name.starts_with(kCapturePrefix)) continue;
    const std::optional<int> number = ParseInt(name.substr(kCapturePrefix.size()));
    if (const auto* reference = As<TPDFIndRef>(value); number && reference && reference->Target() == xobject.Id()) {
      return std::string(name);
    }
    highest = std::max<int64_t>(highest, number.value_or(0));
  }
  const std::string name = std::string(kCapturePrefix) + std::to_string(highest + 1);
  xobjects.Add(name, &xobject);
  return name;
}

}  // namespace

TPDFDictionary* AppendBlankPages(TPDFDocument& document, int count) {
  if (count < 1) return nullptr;
  TPDFStructure& structure = document.Structure();
  std::vector<TPDFDictionary*> pages;
  for (int i = 0; i < count; ++i) {
    pages.push_back(structure.MakeIndirect(NewBlankPage(structure, kDefaultPageWidth, kDefaultPageHeight)));
  }
  PageIndex& index = PageTree(document).Index();
  index.RepairCounts();
  index.Insert(index.Count() + 1, pages);
  return pages.back();
}

bool HidePage(TPDFDocument& document, TPDFDictionary& page) {
  TPDFPageTree& tree = PageTree(document);
  const int number = tree.FindPage(&page);
  if (number > 0) tree.Index().Remove(number, 1);
  return number > 0;
}

bool MovePageNextTo(TPDFDocument& document, TPDFDictionary& page, const TPDFDictionary& target, Placement placement) {
  TPDFPageTree& tree = PageTree(document);
  if (&page == &target || tree.FindPage(&target) == 0) return false;
  CloneResources(&page, /*all_boxes=*/false);
  HidePage(document, page);
  TPDFDictionary* const moved[] = {&page};
  tree.Index().Insert(tree.FindPage(&target) + (placement == Placement::kAfter ? 1 : 0), moved);
  return true;
}

std::string GetPageContents(const TPDFDictionary& page) { return JoinContentStreams(ContentStreamsOf(page)); }

TPDFStream* CapturePage(TPDFDocument& document, TPDFDictionary& page, std::string_view box_name) {
  TPDFStructure& structure = document.Structure();
  TPDFStream* captured = structure.MakeIndirect(structure.NewStream(GetPageContents(page), /*compress=*/true));
  TPDFDictionary& form = *captured->Dictionary();
  form.AddName("Type", "XObject");
  form.AddName("Subtype", "Form");
  form.AddNumber("FormType", 1);
  form.AddRect("BBox", FindPageBox(&page, box_name).value_or(kDefaultBox));
  if (const auto* resources = FindInheritedValue<TPDFDictionary>(&page, "Resources")) {
    form.Add("Resources", structure.Clone(resources));
  }

  TPDFPageTree& tree = PageTree(document);
  if (tree.FindPage(&page) > 0) {
    for (TPDFObject* item : ContentItems(&page)) {
      if (auto* stream = Resolve<TPDFStream>(item)) tree.Sharing().Release(*stream);
    }
  }
  page.AddArray("Contents");
  HidePage(document, page);
  return captured;
}

void DrawCapturedPage(TPDFDictionary& page, TPDFStream& captured, const Rect& area, std::optional<double> degrees) {
  constexpr int kDecimals = 5;
  const std::string name = UseXObject(page, captured);
  const Rect box = captured.Dictionary()->RectValue("BBox").value_or(Rect());
  if (box.IsEmpty()) return AddContentStream(page, Layer::kLast, "");

  const Matrix scaling = Matrix::Scaling(area.Width() / box.Width(), area.Height() / box.Height());
  const Matrix shift = Matrix::Translation(area.x0 - box.x0 * scaling.a, area.y0 - box.y0 * scaling.d);
  const std::string placement = degrees
                                    ? Transformation(Matrix::Rotation(DegreesToRadians(*degrees)) * shift, kDecimals) +
                                          Transformation(scaling, kDecimals)
                                    : Transformation(scaling * shift, kDecimals);
  AddContentStream(page, Layer::kLast, "q " + placement + "/" + name + " Do Q ");
}

void NormalizeDirectPage(TPDFDictionary& page) {
  const Rect crop = FindPageBox(&page, "CropBox").value_or(kDefaultBox);
  const int quarter_turns = (PageRotation(&page) / 90 % 4 + 4) % 4;
  const double width = quarter_turns % 2 ? crop.Height() : crop.Width();
  const double height = quarter_turns % 2 ? crop.Width() : crop.Height();
  const Matrix turns[] = {{}, {0, -1, 1, 0, 0, height}, {-1, 0, 0, -1, width, height}, {0, 1, -1, 0, width, 0}};

  page.AddNumber("Rotate", 0);
  for (const std::string_view box : {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"}) {
    page.AddRect(box, {0, 0, width, height});
  }
  const std::string turn = quarter_turns ? Transformation(turns[quarter_turns], kDefaultDecimals) : "";
  AddContentStream(page, Layer::kFirst,
                   "q " + turn + Transformation(Matrix::Translation(-crop.x0, -crop.y0), kDefaultDecimals));
  AddContentStream(page, Layer::kLast, " Q ");
}

}  // namespace veldomark
