#include "engine/document/pages/content_stream_processor.h"

#include <algorithm>
#include <iterator>

#include "engine/images/inline_image.h"

namespace veldomark {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kWhiteSpace = "\0\t\n\f\r "sv;
constexpr std::string_view kRegularTokenEnds = "\0\t\n\f\r (/<[]%"sv;
constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kPathPaintingOperators[] = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*"};

/// The position after the ")" that closes the string opening at `start`.
size_t LiteralStringEnd(std::string_view text, size_t start) {
  int depth = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '(')
      ++depth;
    else if (text[i] == ')' && --depth == 0)
      return i + 1;
  }
  return text.size();
}

bool IsString(std::string_view token) { return token.starts_with('(') || (token.starts_with('<') && token != "<<"); }

bool PaintsPath(std::string_view token) {
  return std::ranges::find(kPathPaintingOperators, token) != std::end(kPathPaintingOperators);
}

}  // namespace

void TPDFContentStreamProcessor::Process(std::string_view source) {
  if (source.empty()) return;
  source_ = source;
  position_ = 0;
  std::string_view token;
  do {
    token = NextToken();
    if (token == "BI") {
      ProcessToken(token);
      token = InlineImageBody();
    }
    ProcessToken(token);
  } while (!token.empty());
}

void TPDFContentStreamProcessor::ProcessToken(std::string_view token) {
  if (on_process_token_) on_process_token_(token);
}

bool TPDFContentStreamProcessor::SkipComment(std::string_view token) {
  if (!token.starts_with('%')) return false;
  position_ = std::min(source_.find_first_of(kLineEnds, position_), source_.size());
  return true;
}

std::string_view TPDFContentStreamProcessor::NextToken() {
  position_ = std::min(source_.find_first_not_of(kWhiteSpace, position_), source_.size());
  if (position_ == source_.size()) return {};
  const std::string_view token = source_.substr(position_, TokenEnd() - position_);
  position_ += token.size();
  return token;
}

size_t TPDFContentStreamProcessor::TokenEnd() const {
  const std::string_view rest = source_.substr(position_);
  if (rest.starts_with("<<") || rest.starts_with(">>")) return position_ + 2;
  switch (rest.front()) {
    case '(':
      return LiteralStringEnd(source_, position_);
    case '<':
      return std::min(source_.find('>', position_), source_.size() - 1) + 1;
    case '[':
    case ']':
    case '\'':
    case '>':
      return position_ + 1;
    default:
      return std::min(source_.find_first_of(kRegularTokenEnds, position_ + 1), source_.size());
  }
}

std::string_view TPDFContentStreamProcessor::InlineImageBody() {
  const size_t start = position_;
  ParseInlineImage(source_, position_);
  return source_.substr(start, position_ - start);
}

void TPDFContentStreamTextSplitter::ProcessToken(std::string_view token) {
  if (SkipComment(token)) return;
  if (token == "BT") in_text_object_ = true;
  AddToGraphics(in_text_object_ && IsString(token) ? "()" : token);
  if (token == "ET") in_text_object_ = false;
  AddToText(token);
}

void TPDFContentStreamTextSplitter::AddToText(std::string_view token) {
  if (in_inline_image_ || token == "BI" || token == "EI") {
    in_inline_image_ = token == "BI";
    token = {};
  } else if (token == "Do") {
    text_.resize(last_text_position_ > 0 ? last_text_position_ - 1 : 0);
    token = {};
  } else if (token == "sh") {
    text_.resize(last_text_position_);
    token = {};
  } else if (PaintsPath(token)) {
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
  if (SkipComment(token)) return;
  if (token == "q") ++open_states_;
  if (token == "Q") --open_states_;
}

std::string TPDFContentStreamStackBalancer::GetBalancingSuffix() const {
  std::string suffix;
  for (int i = 0; i < open_states_; ++i) suffix += " Q";
  return suffix;
}

char SeparatorAfter(std::string_view content) {
  const size_t last = content.find_last_of("\r\n%");
  return last != std::string_view::npos && content[last] == '%' ? '\n' : ' ';
}

}  // namespace veldomark
