/*
 * Formats a node of the content tree as one line of text. The operator comes first, then the
 * values that matter for it, read through the node from the matrices, states and points its tree
 * holds. Flags are tested before operator names, so the order of the tests decides which form a
 * node gets. Nothing is changed in the tree.
 */
#include "app/editing/content/content_tree_labels.h"

#include <QLocale>

#include "app/model/translation.h"

namespace veldomark::app {
namespace {

using Arguments = std::initializer_list<FormatArgument>;

QString Op(const ContentNode& node) { return QString::fromUtf8(std::string_view(node.op)); }
QString Text(const std::string& text) { return QString::fromStdString(text); }

/// "LW=... LC=... LJ=... ML=... DA=... DP=... PIdx=...", the line state of path labels.
QString LineLabel(const ContentTree& tree, const ContentNode& node) {
  // The dash array is already text written with a point, so its separator is replaced here: with a
  // decimal comma "[1.5 2]" shows as "[1,5 2]".
  const LineState& line = tree.State(node).line;
  return FormatText(
      "LW=%.4f LC=%d LJ=%d ML=%.4f DA=%s DP=%.4f PIdx=%d",
      {line.line_width, qint64(line.line_cap), qint64(line.line_join), line.miter_limit,
       Text(line.dash_array).replace('.', QLocale().decimalPoint()), line.dash_phase, qint64(node.path_index)});
}

// The slash keeps the coordinates apart even where the decimal separator is a comma:
// "(1,5000/2,0000)".
QString Point(QPointF point) { return FormatText("(%.4f/%.4f)", {point.x(), point.y()}); }

}  // namespace

QString ContentNodeLabel(const ContentTree& tree, const ContentNode& node) {
  const std::string_view op = node.op;
  // For path operators other than "re" this is no transformation: its three rows carry points in
  // page space, the last one the end point.
  const QTransform& m = tree.Matrix(node);
  // The state as the operator leaves it, so a "w" shows the width it has just set.
  const ContentState& s = tree.State(node);
  const QString head = "[" + Op(node) + "] ";
  // Tested before the text flag: an operator that moves to the next line and shows text has both
  // flags, and gets its matrix here.
  if (node.flags.is_matrix_op || op == "q") {
    return head + FormatText("%.4f %.4f %.4f %.4f %.4f %.4f", {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()});
  }
  if (node.flags.is_text_show) {
    // TFs is the size scaled by the matrix in force: size 12 under a scale of 2 shows 24, while
    // the "Tf" label below keeps 12.
    return head + FormatText(
                      "TL=%.4f TC=%.4f TW=%.4f TZ=%.4f TR=%d TS=%.4f TFs=%.4f TFn=%s TCLf=%d TCLfs=%d "
                      "TCLfo=%s TCLb=%d TCLbs=%d TCLbo=%s X=%.4f Y=%.4f",
                      {s.text.leading, s.text.char_spacing, s.text.word_spacing, s.text.horz_scaling,
                       qint64(s.text.render_mode), s.text.rise, s.text.font_size * s.matrix_scale,
                       Text(s.text.font_name), qint64(s.fill.value), qint64(s.fill.kind), Text(s.fill.op),
                       qint64(s.stroke.value), qint64(s.stroke.kind), Text(s.stroke.op), m.dx(), m.dy()});
  }
  const QString current = "CP=" + Point(tree.CurrentPoint(node)) + " ";
  // A closing operator ends at its current point, so CP already gives its only point.
  if (op == "b" || op == "b*" || op == "h" || op == "s") return head + current + LineLabel(tree, node);
  if (op == "c") {
    return head + current + "Pt1=" + Point({m.m11(), m.m12()}) + " Pt2=" + Point({m.m21(), m.m22()}) +
           " Pt3=" + Point({m.dx(), m.dy()}) + " " + LineLabel(tree, node);
  }
  // For "l" CP is where the segment starts, for "m" it is the new point itself. With no scaling,
  // "10 20 m 30 40 l" gives the "l" CP 10/20 and Pt3 30/40.
  if (op == "l" || op == "m") return head + current + "Pt3=" + Point({m.dx(), m.dy()}) + " " + LineLabel(tree, node);
  // The first control point of "v" is the current point, so the first row is left at zero and not
  // shown.
  if (op == "v") {
    return head + current + "Pt2=" + Point({m.m21(), m.m22()}) + " Pt3=" + Point({m.dx(), m.dy()}) + " " +
           LineLabel(tree, node);
  }
  // The operands are stored right-aligned, so the first control point of "y" sits in the second
  // row.
  if (op == "y") {
    return head + current + "Pt1=" + Point({m.m21(), m.m22()}) + " Pt3=" + Point({m.dx(), m.dy()}) + " " +
           LineLabel(tree, node);
  }
  // This matrix takes the unit square to the rectangle on the page: "10 20 30 40 re" under the
  // identity gives 30 0 0 40 10 20.
  if (op == "re") {
    return head + FormatText("%.4f %.4f %.4f %.4f %.4f %.4f ", {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) +
           LineLabel(tree, node);
  }
  if (op == "d") {
    return head + FormatText("DA=%s DP=%.4f",
                             {Text(s.line.dash_array).replace('.', QLocale().decimalPoint()), s.line.dash_phase});
  }
  if (op == "f") return head + FormatText("PIdx=%d", {qint64(node.path_index)});
  if (op == "j") return head + FormatText("LJ=%d", {qint64(s.line.line_join)});
  if (op == "J") return head + FormatText("LC=%d", {qint64(s.line.line_cap)});
  if (op == "M") return head + FormatText("ML=%.4f", {s.line.miter_limit});
  if (op == "Tc") return head + FormatText("TC=%.4f", {s.text.char_spacing});
  if (op == "Tf") return head + FormatText("TFs=%.4f TFn=%s", {s.text.font_size, Text(s.text.font_name)});
  if (op == "TL") return head + FormatText("TL=%.4f", {s.text.leading});
  if (op == "Tr") return head + FormatText("TR=%d", {qint64(s.text.render_mode)});
  if (op == "Ts") return head + FormatText("TS=%.4f", {s.text.rise});
  if (op == "Tw") return head + FormatText("TW=%.4f", {s.text.word_spacing});
  if (op == "Tz") return head + FormatText("TZ=%.4f", {s.text.horz_scaling});
  // A colour paints no path itself: PIdx is the highest path index reached when it was read.
  if (op == "RG" || op == "K" || op == "G" || op == "SC" || op == "SCN") {
    return head + FormatText("CLb=%d CLbs=%d PIdx=%d",
                             {qint64(s.stroke.value), qint64(s.stroke.kind), qint64(node.path_index)});
  }
  if (op == "rg" || op == "k" || op == "g" || op == "sc" || op == "scn") {
    return head +
           FormatText("CLf=%d CLfs=%d PIdx=%d", {qint64(s.fill.value), qint64(s.fill.kind), qint64(node.path_index)});
  }
  if (op == "w") return head + FormatText("LW=%.4f", {s.line.line_width});
  // Operators without a form of their own, such as "gs", show only their name.
  return head;
}

}  // namespace veldomark::app
