#include "app/editing/text_retype.h"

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

/// The gap written for a blank that the font cannot show, in thousandths of the font size.
constexpr int kBlankGap = 250;

bool EndsLine(const ContentNode& node) { return node.op == "ET" || node.op == "BT" || node.flags.is_matrix_op; }

/// The text-showing operators of the line that `anchor` places, in reading order.
std::vector<int> LineShows(const ContentTree& tree, int anchor) {
  std::vector<int> shows;
  if (tree.Node(anchor).flags.is_text_show) shows.push_back(anchor);  // ' and " place and show at once.
  for (int i = anchor + 1; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    if (EndsLine(node)) break;
    if (node.flags.is_text_show) shows.push_back(i);
  }
  return shows;
}

/// Where the string or array operand of a text-showing node begins, within its bytes.
std::size_t OperandStart(std::string_view bytes) {
  const std::size_t at = bytes.find_first_of("([<");
  return at == std::string_view::npos ? bytes.size() : at;
}

struct Piece {
  std::string codes;
  int gap = 0;  ///< Before the codes, in thousandths of the font size.
};

QString MissingCharacters(const std::u32string& missing) {
  QString list;
  for (const char32_t c : missing) {
    if (!list.isEmpty()) list += ' ';
    list += QString::fromUcs4(&c, 1);
  }
  return list;
}

/// The engine's selected font. A character that it cannot show comes out as the code of a stand-in, which is what a
/// character that no font has gives.
class EngineEncoding final : public TextEncoding {
 public:
  explicit EngineEncoding(TZaltoPDF& engine, bool two_byte) : engine_(engine), two_byte_(two_byte) {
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
    if (character == U'?' && has_question) return codes;
    if (character == U' ' && has_blank) return codes;
    return std::nullopt;
  }
  bool TwoByteCodes() const override { return two_byte_; }

 private:
  std::string Encode(char32_t character) {
    std::u16string text;
    AppendCodePoint(text, character);
    return engine_.GetFontCharacterCodesToString(text);
  }

  TZaltoPDF& engine_;
  bool two_byte_;
  std::string stand_in_, question_, blank_;
};

/// Selects the font that shows the object's text; false when none is found.
bool SelectObjectFont(TZaltoPDF& engine, const PageFrame& frame, const PageObject& object,
                      std::string_view resource_name) {
  int object_number = 0;
  if (const int list = engine.ExtractPageTextBlocks(3); list > 0) {
    object_number = engine.GetTextBlockObjNumber(list, object.index);
    engine.ReleaseTextBlocks(list);
  }
  engine.SelectPage(frame.page);
  engine.FindFonts();
  const std::u16string reference = AnsiToWide(resource_name.substr(resource_name.starts_with('/') ? 1 : 0));
  int by_name = 0;
  for (int index = 1, count = engine.FontCount(); index <= count; ++index) {
    const int id = engine.GetFontID(index);
    if (engine.SelectFont(id) != 1) continue;
    if (object_number > 0 && engine.GetFontObjectNumber() == object_number) return true;
    if (!by_name && engine.FontReference() == reference) by_name = id;
  }
  return by_name && engine.SelectFont(by_name) == 1;
}

bool IsComposite(TZaltoPDF& engine) {
  constexpr int kType1CID = 9, kTrueTypeCID = 10, kCJK = 11, kUnicode = 12;
  const int type = engine.FontType();
  return type == kType1CID || type == kTrueTypeCID || type == kCJK || type == kUnicode;
}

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
      case '\\': out += '\\', out += byte; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += byte;
    }
  }
  return out += ')';
}

RetypeEdits RetypeTextEdits(const ContentTree& tree, int anchor, std::u16string_view text, TextEncoding& encoding) {
  RetypeEdits result;
  if (tree.LoadFailed()) {
    result.refusal = Tr("Le contenu de la page est endommagé : il ne peut pas être modifié.");
    return result;
  }
  const std::vector<int> shows = anchor >= 0 && anchor < tree.NodeCount() ? LineShows(tree, anchor) : std::vector<int>{};
  if (shows.empty()) {
    result.refusal = Tr("Ce texte n'a pas d'opérateur d'affichage à modifier.");
    return result;
  }

  // Runs of codes, with a gap wherever a blank has no code of its own.
  std::vector<Piece> pieces(1);
  std::u32string missing;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCodePoint(text, at);
    if (const std::optional<std::string> codes = encoding.Codes(c)) {
      pieces.back().codes += *codes;
    } else if (c == U' ') {
      pieces.push_back({{}, kBlankGap});
    } else if (missing.find(c) == std::u32string::npos) {
      missing += c;
    }
  }
  if (!missing.empty()) {
    result.refusal = Tr("La police de ce texte ne contient pas ces caractères : %s", MissingCharacters(missing));
    return result;
  }

  const ContentNode& first = tree.Node(shows.front());
  const std::string_view bytes = tree.Text(first.bytes);
  const std::size_t operand = OperandStart(bytes);
  const bool hexadecimal = encoding.TwoByteCodes();
  std::string shown;
  if (pieces.size() == 1 && first.op != "TJ") {
    shown = StringOperand(pieces.front().codes, hexadecimal) + " " + first.op;
  } else {
    std::string array = "[";
    for (const Piece& piece : pieces) {
      if (piece.gap) AppendInteger(array += array.size() > 1 ? " " : "", -piece.gap), array += ' ';
      array += StringOperand(piece.codes, hexadecimal);
    }
    array += "] TJ";
    // The quote operators go to the next line first, and the double quote sets the spacings: said in full.
    if (first.op == "'") {
      shown = "T* " + array;
    } else if (first.op == "\"") {
      std::string_view spacings = bytes.substr(0, operand);
      const std::size_t split = spacings.find_last_not_of(" \t\r\n");
      spacings = spacings.substr(0, split == std::string_view::npos ? 0 : split + 1);
      const std::size_t blank = spacings.find_last_of(" \t\r\n");
      if (blank == std::string_view::npos) {
        result.refusal = Tr("Ce texte n'a pas d'opérateur d'affichage à modifier.");
        return result;
      }
      shown = std::string(spacings.substr(0, blank)) + " Tw " + std::string(spacings.substr(blank + 1)) + " Tc T* " +
              array;
    } else {
      shown = array;
    }
  }
  const std::size_t replace_from = first.op == "\"" && shown.find(" Tw ") != std::string::npos
                                       ? first.bytes.start
                                       : first.bytes.start + operand;
  result.edits.Replace(replace_from, first.bytes.end, shown);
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
  const std::vector<int> shows = LineShows(tree, object.content_node);
  if (shows.empty()) {
    outcome.message = Tr("Ce texte n'a pas d'opérateur d'affichage à modifier.");
    return outcome;
  }
  // Selecting a font must not add it to the page's resources.
  engine.SetUpdateMode(1);
  const ScopeExit restore([&] { engine.SetUpdateMode(0); });
  if (!SelectObjectFont(engine, frame, object, tree.Node(shows.front()).state.text.font_name)) {
    outcome.message = Tr("La police de ce texte est introuvable.");
    return outcome;
  }
  EngineEncoding encoding(engine, IsComposite(engine));
  const RetypeEdits edits = RetypeTextEdits(tree, object.content_node, text.toStdU16String(), encoding);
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
