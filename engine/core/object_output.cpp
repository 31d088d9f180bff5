// Objects as PDF text. The layout is relied on: callers compare and search what is written here.
#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "engine/core/syntax.h"

namespace veldomark {
namespace {

constexpr size_t kArrayLineLength = 80;

// Only inexact numbers depend on the owner's precision setting.
void Write(const TPDFNumeric& number, std::string& out) {
  if (number.IsExact()) {
    AppendExactDecimal(out, number.AsDouble());
  } else {
    AppendDecimal(out, number.AsDouble(), number.Owner().PDFPrecNum());
  }
}

void Write(const TPDFString& string, std::string& out) {
  if (string.StringMode() == TPDFStringMode::kHex) {
    AppendHexString(out, string.AsString());
  } else {
    AppendLiteralString(out, string.AsString());
  }
}

void Write(const TPDFIndRef& reference, std::string& out) {
  AppendInteger(out, reference.ObjNum());
  out += ' ';
  AppendInteger(out, reference.GenNum());
  out += " R";
}

// Breaks the line after the item that takes it past the limit, so a line can be longer than
// kArrayLineLength. Items are not split here, and the bracket and space keep out.back() valid. An
// empty array gives "[ ]".
void Write(const TPDFArray& array, std::string& out) {
  size_t line_start = out.size();
  out += "[ ";
  for (const TPDFObject* item : array.Items()) {
    item->Output(out);
    // A dictionary already ends its own line, so no space follows it.
    if (out.back() != '\n') out += ' ';
    if (out.size() - line_start > kArrayLineLength) {
      out += '\n';
      line_start = out.size();
    }
  }
  out += ']';
}

// Ends with a newline, which the array and dictionary writers test for and the stream writer needs
// to put its keyword on a new line.
void Write(const TPDFDictionary& dictionary, std::string& out) {
  out += "<<\n";
  for (const auto& [key, value] : dictionary.Entries()) {
    AppendName(out, key);
    out += ' ';
    value->Output(out);
    if (out.back() != '\n') out += '\n';
  }
  out += ">>\n";
}

// The dictionary is written as it stands, so its Length must already match the bytes.
void Write(const TPDFStream& stream, std::string& out) {
  Write(*stream.Dictionary(), out);
  out.append("stream\n").append(stream.Stream()).append("\nendstream");
}

}  // namespace

// Appends to one shared buffer, through which containers recurse into their items. A reference
// writes only its numbers, so objects that refer to each other do not cause endless recursion.
void TPDFObject::Output(std::string& out) const {
  switch (kind_) {
    case ObjectKind::kNull:
      out += "null";
      return;
    case ObjectKind::kBoolean:
      out += As<TPDFBoolean>(this)->AsBoolean() ? "true" : "false";
      return;
    case ObjectKind::kNumeric:
      return Write(*As<TPDFNumeric>(this), out);
    case ObjectKind::kString:
      return Write(*As<TPDFString>(this), out);
    case ObjectKind::kName:
      return AppendName(out, As<TPDFName>(this)->Name());
    case ObjectKind::kArray:
      return Write(*As<TPDFArray>(this), out);
    case ObjectKind::kDictionary:
      return Write(*As<TPDFDictionary>(this), out);
    case ObjectKind::kStream:
      return Write(*As<TPDFStream>(this), out);
    case ObjectKind::kIndRef:
      return Write(*As<TPDFIndRef>(this), out);
  }
}

std::string TPDFObject::Output() const {
  std::string text;
  Output(text);
  return text;
}

}  // namespace veldomark
