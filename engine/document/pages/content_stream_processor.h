// Readers that go through content-stream text token by token without interpreting it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

/// Splits content-stream text into tokens and hands each to `ProcessToken`. Comments are passed over. A dictionary is
/// one token; an inline image arrives as "BI" and then as one token holding the rest through "EI". The last token is
/// empty.
class TPDFContentStreamProcessor {
 public:
  using TokenHandler = std::function<void(std::string_view token)>;

  virtual ~TPDFContentStreamProcessor() = default;

  void Process(std::string_view source);
  void SetOnProcessToken(TokenHandler handler) { on_process_token_ = std::move(handler); }

 protected:
  virtual void ProcessToken(std::string_view token);

 private:
  TokenHandler on_process_token_;
};

/// Makes two copies of a stream: one that shows no text, and one that paints nothing but text.
class TPDFContentStreamTextSplitter : public TPDFContentStreamProcessor {
 public:
  /// The option that also rids the graphics copy of fonts, colour spaces and graphics states.
  static constexpr int kCleanUpGraphics = 900;

  explicit TPDFContentStreamTextSplitter(int options = 0) : clean_up_(options == kCleanUpGraphics) {}

  const std::string& TextStream() const { return text_; }
  const std::string& GraphicsStream() const { return graphics_; }

 private:
  void ProcessToken(std::string_view token) override;
  void AddToText(std::string_view token);
  void AddToGraphics(std::string_view token);

  bool clean_up_;
  std::string text_;
  std::string graphics_;
  bool in_text_object_ = false;
  bool in_inline_image_ = false;
  size_t last_text_position_ = 0;
  std::optional<size_t> last_name_position_;
};

/// Counts the graphics states that a stream saves and restores.
class TPDFContentStreamStackBalancer : public TPDFContentStreamProcessor {
 public:
  /// One " Q" for each state left open.
  std::string GetBalancingSuffix() const;

 private:
  void ProcessToken(std::string_view token) override;

  int open_states_ = 0;
};

/// What must follow `content` before more operators do: a blank, or a line feed when it may end inside a comment.
char SeparatorAfter(std::string_view content);

}  // namespace veldomark
