/*
 * Walks the codes of each insert tool and checks that no code or non-empty command occurs twice,
 * and that looking a code up leads back to the tool that lists it.
 */
#include "app/editor/tools/insert_tools.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace veldomark::app {
namespace {

TEST(InsertTools, EachCodeAndCommandBelongsToOneTool) {
  std::set<int> codes;
  std::set<std::string> commands;
  for (std::size_t entry = 0; entry < InsertToolEntries().size(); ++entry) {
    for (const InsertCode& code : InsertToolEntries()[entry].description().codes) {
      SCOPED_TRACE(code.code);
      EXPECT_TRUE(codes.insert(code.code).second) << "claimed by two tools";
      EXPECT_EQ(FindInsertCode(code.code)->entry, entry);
      if (*code.command) {
        EXPECT_TRUE(commands.insert(code.command).second) << code.command;
      }
    }
  }
  // Codes with an empty command were skipped above, so InsertCodes() must match the commands alone
  // in number.
  EXPECT_EQ(InsertCodes().size(), commands.size());
  // The lists that keep the cursor are fields of their own, with no command.
  EXPECT_EQ(InsertKindOf(insert_code::kFieldEditableCombo), InsertKind::kField);
  EXPECT_FALSE(FindInsertCode(-1));
}

}  // namespace
}  // namespace veldomark::app
