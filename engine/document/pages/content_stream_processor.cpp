/*
 * Runs content-stream text through a lexer and hands each token to a virtual method that the
 * subclasses override. The splitter feeds each token to a text copy and a graphics copy; operands
 * come before their operator, so it cuts back what it has already written when the operator turns
 * out to be unwanted. The balancer only counts saves and restores. Both keep their state from one
 * call of Process to the next.
 */
#include "engine/document/pages/content_stream_processor.h"

#include <algorithm>
#include <iterator>

#include "engine/core/content_lexer.h"
#include "engine/images/inline_image.h"

namespace veldomark {
namespace {

constexpr std::string_view kPathPaintingOperators[] = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"};

bool IsString(std::string_view token) {
  return token.starts_with('(') || (token.starts_with('<') && !token.starts_with("<<"));
}

bool PaintsPath(std::string_view token) {
  return std::ranges::find(kPathPaintingOperators, token) != std::end(kPathPaintingOperators);
}

}  // namespace

void TPDFContentStreamProcessor::Process(std::string_view source) {
  if (source.empty()) return;
  ContentLexer lexer(source);
  std::string_view token;
  do {
    token = lexer.NextToken();
    if (token == "BI") {
      ProcessToken(token);
      // The image's own entries tell where its data ends better than any search.
      const size_t start = lexer.Position();
      size_t end = start;
      // The parser moves `end` past the image and the lexer resumes there, so the image data is
      // not split into tokens.
      ParseInlineImage(source, end);
      lexer.Seek(end);
      token = source.substr(start, end - start);
    }
    ProcessToken(token);
  } while (!token.empty());
}

void TPDFContentStreamProcessor::ProcessToken(std::string_view token) {
  if (on_process_token_) on_process_token_(token);
}

void TPDFContentStreamTextSplitter::ProcessToken(std::string_view token) {
  if (token == "BT") in_text_object_ = true;
  // An empty string keeps the operand that a text-showing operator needs, but shows no glyphs.
  AddToGraphics(in_text_object_ && IsString(token) ? "()" : token);
  if (token == "ET") in_text_object_ = false;
  AddToText(token);
}

void TPDFContentStreamTextSplitter::AddToText(std::string_view token) {
  if (in_inline_image_ || token == "BI" || token == "EI") {
    in_inline_image_ = token == "BI";
    token = {};
  } else if (token == "Do") {
    // With "q /Im1 Do" the name starts at 2, so the text is cut to "q" and the blank added below
    // makes it "q " again. A name at position 0 has no blank before it, and subtracting there
    // would wrap around.
    text_.resize(last_text_position_ > 0 ? last_text_position_ - 1 : 0);
    token = {};
  } else if (token == "sh") {
    text_.resize(last_text_position_);
    token = {};
  } else if (PaintsPath(token)) {
    // The path must still be ended, and "n" does so without painting while a pending W or W* still
    // sets the clip.
    token = "n";
  }
  last_text_position_ = text_.size();
  text_ += token;
  text_ += ' ';
}

void TPDFContentStreamTextSplitter::AddToGraphics(std::string_view token) {
  if (clean_up_) {
    if (token == "sc" || token == "scn") token = "rg";
    if (token == "SC" || token == "SCN") token = "RG";
    if (last_name_position_ && (token == "Tf" || token == "cs" || token == "gs")) {
      // For "/F1 12 Tf" this cuts from the name onwards, so the size goes along with it.
      graphics_.resize(*last_name_position_);
      last_name_position_.reset();
      return;
    }
    if (token.starts_with('/')) last_name_position_ = graphics_.size();
  }
  graphics_ += token;
  graphics_ += ' ';
}

void TPDFContentStreamStackBalancer::ProcessToken(std::string_view token) {
  TPDFContentStreamProcessor::ProcessToken(token);
  if (token == "q") ++open_states_;
  if (token == "Q") --open_states_;
}

std::string TPDFContentStreamStackBalancer::GetBalancingSuffix() const {
  std::string suffix;
  for (int i = 0; i < open_states_; ++i) suffix += " Q";
  return suffix;
}

char SeparatorAfter(std::string_view content) {
  // A '%' with no line break after it may open a comment: "0 g % note" gets a line feed, "%
  // note\n0 g" a blank.
  const size_t last = content.find_last_of("\r\n%");
  return last != std::string_view::npos && content[last] == '%' ? '\n' : ' ';
}

}  // namespace veldomark
