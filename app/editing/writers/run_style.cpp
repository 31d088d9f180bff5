#include "app/editing/writers/run_style.h"

#include <algorithm>
#include <vector>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// A place is computed from glyph widths: written with this many decimals, it stays within a thousandth of a point.
constexpr int kPlaceDecimals = 3;

std::string ColorOperators(const ContentTree& tree, const ContentColor& color) {
  if (color.op.empty()) return {};
  std::string text(tree.Text(color.space_bytes));
  if (!text.empty()) text += ' ';
  return text += tree.Text(color.op_bytes);
}

/// The text matrix's linear part at a show, in page space.
QTransform LinearAt(const ContentTree& tree, int show) {
  const ContentNode& node = tree.Node(show);
  const QTransform m = node.text_node > kRootNode ? tree.Matrix(node.text_node) : tree.CtmAt(show);
  return {m.m11(), m.m12(), m.m21(), m.m22(), 0, 0};
}

/// The name by which the content of form `colors.form` can read entry `name` of `category` of the resources of
/// `source`, which joins what `colors` must share; empty when it cannot, or when another entry that `colors` shares
/// already takes that name.
std::string SharedName(TZaltoPDF& engine, InheritedColors& colors, int source, std::string_view category,
                       const std::string& name) {
  std::string shared_as = engine.FormResourceName(colors.form, source, category, name);
  if (shared_as.empty()) return {};
  for (const SharedResource& entry : colors.shared) {
    if (entry.category != category || entry.shared_as != shared_as) continue;
    return entry.source == source && entry.name == name ? shared_as : std::string();
  }
  colors.shared.push_back({source, std::string(category), name, shared_as});
  return shared_as;
}

/// The operators that set `color` in the content of form `colors.form`: a device colour's own, else its colour
/// space's and its components, the space and pattern to be shared with the form where its resources lack them;
/// empty for the initial colour and for a space that the form cannot be given.
std::string ColorText(TZaltoPDF& engine, const PageObjectListing& listing, InheritedColors& colors,
                      const ListedColor& color, bool stroke) {
  if (color.color_operator.Empty()) return {};
  std::vector<ContentValue> components;
  for (const double component : color.components) components.push_back(ContentValue::Number(component));
  const std::size_t count = color.components.size();
  std::string_view op;
  if (color.pattern.empty()) {
    if (color.space == "DeviceGray" && count == 1) op = stroke ? "G" : "g";
    if (color.space == "DeviceRGB" && count == 3) op = stroke ? "RG" : "rg";
    if (color.space == "DeviceCMYK" && count == 4) op = stroke ? "K" : "k";
  }
  if (!op.empty()) return FormatContentOperator(op, components).value_or(std::string());
  // The resources that name the colour are those of the content whose operators set it.
  const auto source = [&](const ListedRange& range) {
    return range.Empty() || range.stream >= std::ssize(listing.streams)
               ? 0
               : listing.streams[static_cast<std::size_t>(range.stream)].object_number;
  };
  std::string space = color.space;
  if (space != "Pattern" && space != "DeviceGray" && space != "DeviceRGB" && space != "DeviceCMYK") {
    space = SharedName(engine, colors, source(color.space_operator), "ColorSpace", space);
    if (space.empty()) return {};
  }
  if (!color.pattern.empty()) {
    const std::string pattern = SharedName(engine, colors, source(color.color_operator), "Pattern", color.pattern);
    if (pattern.empty()) return {};
    components.push_back(ContentValue::Name(pattern));
  }
  const std::optional<std::string> space_text =
      FormatContentOperator(stroke ? "CS" : "cs", std::vector{ContentValue::Name(space)});
  const std::optional<std::string> color_text = FormatContentOperator(stroke ? "SCN" : "scn", components);
  return space_text && color_text ? *space_text + ' ' + *color_text : std::string();
}

}  // namespace

InheritedColors InheritedColorsOf(TZaltoPDF& engine, const PageObjectListing& listing, int stream_object) {
  if (stream_object == 0) return {};
  const auto form = std::ranges::find(listing.forms, stream_object, &ListedForm::object_number);
  if (form == listing.forms.end() || form->state < 0 || form->state >= std::ssize(listing.states)) return {};
  const ListedState& state = listing.states[static_cast<std::size_t>(form->state)];
  InheritedColors colors{.form = stream_object};
  colors.fill = ColorText(engine, listing, colors, state.fill, false);
  colors.stroke = ColorText(engine, listing, colors, state.stroke, true);
  return colors;
}

bool EnterSharedResources(TZaltoPDF& engine, const InheritedColors& colors) {
  return std::ranges::all_of(colors.shared, [&](const SharedResource& entry) {
    return engine.ShareResourceWithForm(colors.form, entry.source, entry.category, entry.name) == entry.shared_as;
  });
}

RunStyle RunStyleOf(const ContentTree& tree, int show, int first) {
  const ContentNode& node = tree.Node(show);
  const TextState& text = tree.State(node).text;
  RunStyle style{.render_mode = text.render_mode,
                 .fill = ColorOperators(tree, tree.State(node).fill),
                 .stroke = ColorOperators(tree, tree.State(node).stroke)};
  const QTransform ctm = tree.CtmAt(first);
  const QTransform linear = QTransform(ctm.m11(), ctm.m12(), ctm.m21(), ctm.m22(), 0, 0);
  bool invertible = false;
  const QTransform inverse = linear.inverted(&invertible);
  if (!invertible) return style;
  const QTransform m = LinearAt(tree, show) * inverse;
  style.a = m.m11(), style.b = m.m12(), style.c = m.m21(), style.d = m.m22();
  if (show == first) return style;
  // Matrices equal on the page compose to the same numbers only within rounding: the first show's own are exact.
  const QTransform own = LinearAt(tree, first) * inverse;
  constexpr double kSame = 1e-9;
  if (std::abs(m.m11() - own.m11()) < kSame && std::abs(m.m12() - own.m12()) < kSame &&
      std::abs(m.m21() - own.m21()) < kSame && std::abs(m.m22() - own.m22()) < kSame) {
    style.a = own.m11(), style.b = own.m12(), style.c = own.m21(), style.d = own.m22();
  }
  return style;
}

std::string StyleChange(const RunStyle& from, const RunStyle& to) {
  std::string text;
  if (from.render_mode != to.render_mode) text += OperatorText("Tr", {ContentValue::Number(to.render_mode)}) + ' ';
  if (from.fill != to.fill) text += (to.fill.empty() ? std::string("0 g") : to.fill) + ' ';
  if (from.stroke != to.stroke) text += (to.stroke.empty() ? std::string("0 G") : to.stroke) + ' ';
  return text;
}

std::string MatrixOperator(const RunStyle& style, QPointF origin) {
  return MatrixText("Tm", QTransform(style.a, style.b, style.c, style.d, origin.x(), origin.y()), kPlaceDecimals);
}

}  // namespace veldomark::app
