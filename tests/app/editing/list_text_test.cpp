// Lists of names as one line of text: what the inspector writes reads back, and what a user types reads too.
#include "app/editing/properties/list_text.h"

#include <gmock/gmock.h>

namespace veldomark::app {
namespace {

using testing::ElementsAreArray;

TEST(ListTextTest, ReadsQuotedAndTypedNames) {
  const struct {
    QString text;
    QStringList names;
  } cases[] = {
      {"", {}},
      {"\"A\",\"C\"", {"A", "C"}},
      {"A, B", {"A", "B"}},
      {"  Not approved", {"Not", "approved"}},
      {"\"Not approved\",\"a, b\"", {"Not approved", "a, b"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"A,", {"A", ""}},
  };
  for (const auto& c : cases) EXPECT_THAT(SplitListText(c.text), ElementsAreArray(c.names)) << c.text.toStdString();
  const QStringList names{"x y", "say \"hi\"", ""};
  EXPECT_EQ(JoinListText(names), "\"x y\",\"say \"\"hi\"\"\",\"\"");
  EXPECT_EQ(SplitListText(JoinListText(names)), names);
}

}  // namespace
}  // namespace veldomark::app
