// The content operators that the interpreter carries out, what each does and which operands it takes.
#pragma once

#include <span>
#include <string_view>

#include "engine/api/content_operators.h"

namespace veldomark {

struct ContentOperatorEntry {
  std::string_view name;
  ContentOperatorKind kind;
  /// One letter for each operand: "n" a number, "/" a name, "s" a string, "a" an array of strings and numbers, "A"
  /// an array of numbers, "p" a name or a dictionary, "c" colour components (numbers, then perhaps a name, or a name
  /// alone). Its length is the count of operands, which the interpreter's own table of counts gives too.
  std::string_view operands;
};

/// Null for a token that is no operator the interpreter carries out.
const ContentOperatorEntry* FindContentOperatorEntry(std::string_view name);
/// Every entry, for tests.
std::span<const ContentOperatorEntry> ContentOperatorEntries();
/// The name of an entry of the table.
ContentOperatorName NameOf(const ContentOperatorEntry& entry);

/// Whether `operands`, read from `content`, are what `entry` takes and are written as the standard has them.
bool AreSoundOperands(const ContentOperatorEntry& entry, std::span<const ContentOperand> operands,
                      std::string_view content);

}  // namespace veldomark
