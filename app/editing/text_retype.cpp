#include "app/editing/text_retype.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/editing/content_tree.h"
#include "app/editing/engine_objects.h"
#include "app/editing/page_object.h"
#include "app/model/translation.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

/// The gap written for a blank that no font of the line shows, in thousandths of the font size.
constexpr int kBlankGap = 250;

/// How far an operator that continues a line may place its text off the line's baseline, in points.
constexpr double kBaselineTolerance = 0.5;

bool EndsTextObject(const ContentNode& node) { return node.op == "ET" || node.op == "BT"; }

/// Whether a positioning operator only goes on along the line that `anchor` starts, as when a line is drawn in runs
/// of several fonts, each placed by its own "Td": it starts no listed object, and places its text on the anchor's
/// baseline, within the line's box.
bool ContinuesLine(const ContentNode& anchor, const ContentNode& node, const Rect& extent) {
  if (!node.object_id.empty() || node.op == "cm" || node.flags.is_text_show) return false;
  const QPointF origin(node.matrix.dx(), node.matrix.dy());
  if (!extent.Inflated(1).Contains({origin.x(), origin.y()})) return false;
  const QPointF direction(anchor.matrix.m11(), anchor.matrix.m12());
  const double length = std::hypot(direction.x(), direction.y());
  if (length == 0) return false;
  const QPointF offset = origin - QPointF(anchor.matrix.dx(), anchor.matrix.dy());
  const double off_baseline = std::abs(offset.x() * direction.y() - offset.y() * direction.x()) / length;
  return off_baseline <= kBaselineTolerance;
}

/// The text-showing operators of the line that `anchor` places, in reading order: up to the next positioning
/// operator or "ET", and past positioning operators that only continue the line within `extent`.
std::vector<int> LineShows(const ContentTree& tree, int anchor, const Rect& extent) {
  std::vector<int> shows;
  const ContentNode& start = tree.Node(anchor);
  if (start.flags.is_text_show) shows.push_back(anchor);  // ' and " place and show at once.
  for (int i = anchor + 1; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    if (EndsTextObject(node)) break;
    if (node.flags.is_matrix_op && !ContinuesLine(start, node, extent)) break;
    if (node.flags.is_text_show) shows.push_back(i);
  }
  return shows;
}

/// Where the string or array operand of a text-showing node begins, within its bytes.
std::size_t OperandStart(std::string_view bytes) {
  const std::size_t at = bytes.find_first_of("([<");
  return at == std::string_view::npos ? bytes.size() : at;
}

QString ListOf(const std::u32string& characters) {
  QString list;
  for (const char32_t c : characters) {
    if (!list.isEmpty()) list += ' ';
    list += QString::fromUcs4(&c, 1);
  }
  return list;
}

/// A font that the line uses, with the size it has there.
struct LineFont {
  std::string name;
  std::string size;
  TextEncoding* encoding = nullptr;
};

/// Text of one font: its codes, with gaps before some of them.
struct Run {
  std::size_t font = 0;
  std::vector<std::pair<int, std::string>> pieces;  ///< (gap in thousandths of the size, codes)
};

std::string ShowOperator(const Run& run, bool hexadecimal, bool as_array) {
  if (!as_array && run.pieces.size() == 1 && run.pieces.front().first == 0) {
    return StringOperand(run.pieces.front().second, hexadecimal) + " Tj";
  }
  std::string array = "[";
  for (const auto& [gap, codes] : run.pieces) {
    if (gap) {
      if (array.size() > 1) array += ' ';
      AppendInteger(array, -gap);
      array += ' ';
    }
    array += StringOperand(codes, hexadecimal);
  }
  return array + "] TJ";
}

/// What a quote operator does before it shows, said in full; empty for the other operators. Empty too, with `ok`
/// false, when the double quote's spacings cannot be read from its bytes.
std::string LineFeedOf(const ContentNode& node, std::string_view before_string, bool& ok) {
  ok = true;
  if (node.op == "'") return "T* ";
  if (node.op != "\"") return {};
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < before_string.size();) {
    const std::size_t start = before_string.find_first_not_of(" \t\r\n\f", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(before_string.find_first_of(" \t\r\n\f", start), before_string.size());
    words.push_back(before_string.substr(start, end - start));
    at = end;
  }
  if (words.size() != 2) {
    ok = false;
    return {};
  }
  return std::string(words[0]) + " Tw " + std::string(words[1]) + " Tc T* ";
}

/// The engine's font of one object number. A character that it cannot show comes out as the code of a stand-in,
/// which is what a character that no font has gives.
class EngineEncoding final : public TextEncoding {
 public:
  EngineEncoding(TZaltoPDF& engine, int font_id) : engine_(engine), font_id_(font_id) {
    engine.SelectFont(font_id);
    constexpr int kType1CID = 9, kTrueTypeCID = 10, kCJK = 11, kUnicode = 12;
    const int type = engine.FontType();
    two_byte_ = type == kType1CID || type == kTrueTypeCID || type == kCJK || type == kUnicode;
    stand_in_ = Encode(U'\uFFFF');
    question_ = Encode(U'?');
    blank_ = Encode(U' ');
  }

  std::optional<std::string> Codes(char32_t character) override {
    const std::string codes = Encode(character);
    if (codes.empty()) return std::nullopt;
    if (codes != stand_in_) return codes;
    // The stand-in is "?" when the font has one, else the blank, else code 0.
    const bool has_question = question_ == stand_in_ && (blank_ != stand_in_ || stand_in_ == "?");
    const bool has_blank = !has_question && blank_ == stand_in_ && stand_in_ == " ";
    if ((character == U'?' && has_question) || (character == U' ' && has_blank)) return codes;
    return std::nullopt;
  }
  bool TwoByteCodes() const override { return two_byte_; }

 private:
  std::string Encode(char32_t character) {
    std::u16string text;
    AppendCodePoint(text, character);
    engine_.SelectFont(font_id_);
    return engine_.GetFontCharacterCodesToString(text);
  }

  TZaltoPDF& engine_;
  int font_id_;
  bool two_byte_ = false;
  std::string stand_in_, question_, blank_;
};

/// The fonts that the engine's selected page names.
class EnginePageFonts final : public PageFonts {
 public:
  explicit EnginePageFonts(TZaltoPDF& engine) : engine_(engine) {}

  TextEncoding* Encoding(std::string_view resource_name) override {
    const auto [known, is_new] = by_name_.try_emplace(std::string(resource_name));
    if (!is_new) return known->second.get();
    const std::string_view bare = resource_name.substr(resource_name.starts_with('/') ? 1 : 0);
    if (const int id = engine_.SelectPageFont(AnsiToWide(bare)); id > 0) {
      known->second = std::make_unique<EngineEncoding>(engine_, id);
    }
    return known->second.get();
  }

 private:
  TZaltoPDF& engine_;
  std::unordered_map<std::string, std::unique_ptr<EngineEncoding>> by_name_;
};

}  // namespace

std::string StringOperand(std::string_view codes, bool hexadecimal) {
  std::string out;
  if (hexadecimal) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '<';
    for (const unsigned char byte : codes) {
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
    return out += '>';
  }
  out += '(';
  for (const char byte : codes) {
    switch (byte) {
      case '(':
      case ')':
      case '\\':
        out += '\\', out += byte;
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += byte;
    }
  }
  return out += ')';
}

RetypeEdits RetypeTextEdits(const ContentTree& tree, const PageObject& object, std::u16string_view text,
                            PageFonts& fonts) {
  const int anchor = object.content_node;
  RetypeEdits result;
  const QString cannot = Tr("Ce texte n'a pas d'opérateur d'affichage à modifier.");
  if (tree.LoadFailed()) {
    result.refusal = Tr("Le contenu de la page est endommagé : il ne peut pas être modifié.");
    return result;
  }
  const std::vector<int> shows =
      anchor >= 0 && anchor < tree.NodeCount() ? LineShows(tree, anchor, object.corners.Box()) : std::vector<int>{};
  if (shows.empty()) {
    result.refusal = cannot;
    return result;
  }

  // The line's fonts in the order in which it uses them; the first is the one in force where the text goes.
  std::vector<LineFont> line_fonts;
  for (const int show : shows) {
    const TextState& state = tree.Node(show).state.text;
    std::string size;
    AppendExactDecimal(size, state.font_size);
    const bool known = std::any_of(line_fonts.begin(), line_fonts.end(),
                                   [&](const LineFont& f) { return f.name == state.font_name && f.size == size; });
    if (!known) line_fonts.push_back({state.font_name, size, fonts.Encoding(state.font_name)});
  }
  if (!line_fonts.front().encoding) {
    result.refusal = Tr("La police de ce texte est introuvable.");
    return result;
  }

  std::vector<Run> runs;
  std::u32string missing;
  int gap = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCodePoint(text, at);
    std::optional<std::string> codes;
    std::size_t font = 0;
    for (; font < line_fonts.size() && !codes; ++font) {
      if (line_fonts[font].encoding) codes = line_fonts[font].encoding->Codes(c);
    }
    if (!codes) {
      if (c == U' ') {
        gap += kBlankGap;
      } else if (missing.find(c) == std::u32string::npos) {
        missing += c;
      }
      continue;
    }
    --font;
    if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
    if (gap || runs.back().pieces.empty()) runs.back().pieces.emplace_back(std::exchange(gap, 0), std::string());
    runs.back().pieces.back().second += *codes;
  }
  if (!missing.empty()) {
    result.refusal = Tr("Les polices de ce texte ne contiennent pas ces caractères : %s", ListOf(missing));
    return result;
  }

  const ContentNode& first = tree.Node(shows.front());
  const std::string_view bytes = tree.Text(first.bytes);
  const std::size_t operand = OperandStart(bytes);
  bool spacings_read = true;
  const std::string line_feed = LineFeedOf(first, bytes.substr(0, operand), spacings_read);
  if (!spacings_read) {
    result.refusal = cannot;
    return result;
  }

  std::string shown;
  if (runs.empty()) runs.push_back({0, {{0, std::string()}}});
  const bool single = runs.size() == 1 && runs.front().font == 0;
  if (single && line_feed.empty()) {
    // One font: the operator keeps its own form.
    const Run& run = runs.front();
    const bool as_array = first.op == "TJ" || run.pieces.size() > 1 || run.pieces.front().first != 0;
    shown = ShowOperator(run, line_fonts.front().encoding->TwoByteCodes(), as_array);
  } else {
    shown = line_feed;
    std::size_t in_force = 0;
    for (const Run& run : runs) {
      const LineFont& font = line_fonts[run.font];
      if (run.font != in_force) shown += font.name + " " + font.size + " Tf ";
      in_force = run.font;
      shown += ShowOperator(run, font.encoding->TwoByteCodes(), first.op == "TJ") + " ";
    }
    if (in_force != 0) shown += line_fonts.front().name + " " + line_fonts.front().size + " Tf ";
    shown.pop_back();
  }
  const std::size_t from = line_feed.empty() ? first.bytes.start + operand : first.bytes.start;
  result.edits.Replace(from, first.bytes.end, shown);
  for (std::size_t i = 1; i < shows.size(); ++i) {
    const ByteRange range = tree.Node(shows[i]).bytes;
    result.edits.Remove(range.start, range.end);
  }
  return result;
}

ContentEditOutcome RetypeText(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                              const PageObject& object, const QString& text) {
  ContentEditOutcome outcome;
  if (!object.editable || object.kind != ObjectKind::kText || object.content_node == kNoNode) {
    outcome.message = Tr("Ce texte ne peut pas être modifié.");
    return outcome;
  }
  engine.SelectPage(frame.page);
  // Selecting a font must not add it to the page's resources.
  engine.SetUpdateMode(1);
  const ScopeExit restore([&] { engine.SetUpdateMode(0); });
  EnginePageFonts fonts(engine);
  const RetypeEdits edits = RetypeTextEdits(tree, object, text.toStdU16String(), fonts);
  if (!edits.refusal.isEmpty()) {
    outcome.message = edits.refusal;
    return outcome;
  }
  const std::optional<std::string> content = edits.edits.ApplyTo(tree.Bytes());
  if (!content || ContentTree::Load(*content).LoadFailed()) {
    outcome.message = Tr("La modification abîmerait le contenu de la page : elle n'est pas faite.");
    return outcome;
  }
  engine.SelectPage(frame.page);
  outcome.stored = engine.SetPageContentFromString(*content) == 1;
  if (!outcome.stored) outcome.message = Tr("Le contenu de la page n'a pas pu être enregistré.");
  return outcome;
}

}  // namespace veldomark::app
