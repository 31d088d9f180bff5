/*
 * Answers prompts from a queue, one reply for each prompt, so a test must list its replies in the
 * order in which the command asks. The prompt methods go through Next, which turns a missing or
 * unfitting reply into a test failure and a cancelled prompt, so that the command can still run to
 * its end.
 */
#include "tests/support/app/scripted_user.h"

#include <gtest/gtest.h>

namespace veldomark::test {

using namespace app;

ScriptedUser::~ScriptedUser() { EXPECT_TRUE(replies_.empty()) << "Some prompts never came"; }

template <typename Value>
std::optional<Value> ScriptedUser::Next() {
  Reply reply = Cancel{};
  if (replies_.empty()) {
    ADD_FAILURE() << "Unexpected prompt, after: " << shown_.join(" | ").toStdString();
  } else {
    reply = replies_.front();
    replies_.pop_front();
  }
  if (const auto* value = std::get_if<Value>(&reply)) return *value;
  // Cancel fits every kind of prompt. It is also what an empty queue leaves here, so that case is
  // reported once, not twice.
  EXPECT_TRUE(std::holds_alternative<Cancel>(reply)) << "Another kind of prompt was expected";
  return std::nullopt;
}

Answer ScriptedUser::Ask(Severity, const QString& text, Answers) {
  shown_ += text;
  return Next<Answer>().value_or(Answer::kCancel);
}

std::optional<QString> ScriptedUser::AskPassword(const PromptHeader&) { return Next<QString>(); }

std::optional<PasswordChange> ScriptedUser::AskPasswordChange(const PromptHeader&) { return Next<PasswordChange>(); }

std::optional<QString> ScriptedUser::AskText(const PromptHeader&, const QString&) { return Next<QString>(); }

std::optional<PromptResult<int>> ScriptedUser::AskNumber(const PromptHeader&, NumberRange, const PromptOption&) {
  return Next<PromptResult<int>>();
}

std::optional<PromptResult<int>> ScriptedUser::AskChoice(const PromptHeader&, const QStringList&, const PromptOption&) {
  return Next<PromptResult<int>>();
}

std::optional<PromptResult<QString>> ScriptedUser::AskFolder(const QString&, const QString&, const PromptOption&) {
  return Next<PromptResult<QString>>();
}

// This prompt has no optional result: cancelling it gives an empty list.
QStringList ScriptedUser::AskFilesToOpen(const FileRequest&) { return Next<QStringList>().value_or(QStringList()); }

std::optional<QString> ScriptedUser::AskFileToSave(const FileRequest&) { return Next<QString>(); }

void ScriptedUser::UpdatePos(int percent) {
  // Cancelled() compares this value with cancel_at_percent, whose default of 101 no valid
  // percentage reaches.
  EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
  percent_ = percent;
}

}  // namespace veldomark::test
