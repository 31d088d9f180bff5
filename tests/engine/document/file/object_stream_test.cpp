#include "engine/document/file/object_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/filters/flate.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

/// An object stream of Flate data whose members are objects 7 and 8, then `blanks` blanks.
TPDFStream& ObjectStream(TPDFStructure& store, const std::string& seventh, const std::string& eighth, size_t blanks) {
  const std::string index = "7 0 8 " + std::to_string(seventh.size() + 1) + " ";
  auto* dictionary = As<TPDFDictionary>(
      store.Decode("<</Type/ObjStm/N 2/First " + std::to_string(index.size()) + "/Filter/FlateDecode>>"));
  return *store.NewStreamWithDict(FlateCompressString(index + seventh + " " + eighth + std::string(blanks, ' ')),
                                  dictionary);
}

// The members' data are decoded as far as their objects reach, however far the stream's data go on after them, and
// the last one whole, however long.
TEST(ObjectStream, HoldsItsMembersWholeAndNoMoreThanAFewBlanksAfterThem) {
  constexpr size_t kManyBlanks = 16 << 20;
  struct Case {
    std::string seventh, eighth;
    size_t blanks;
  };
  const std::string long_array = "[" + std::string(3 << 20, '1') + "]";  // Longer than what is read past its start.
  const Case cases[] = {
      {"<</A 1>>", "<</B 2>>", kManyBlanks},
      {"<</A 1>>", long_array, kManyBlanks},
      {long_array, "(last)", 10},
      {"<</A 1>>", "<</B 2>>", 0},
  };
  for (const Case& c : cases) {
    TPDFStructure store;
    const TPDFObjectStream objects(ObjectStream(store, c.seventh, c.eighth, c.blanks));
    ASSERT_EQ(objects.Members().size(), 2u);
    const std::string_view seventh = objects.MemberText(7, 0), eighth = objects.MemberText(8, 1);
    EXPECT_EQ(seventh.substr(0, c.seventh.size()), c.seventh);
    EXPECT_EQ(eighth.substr(0, c.eighth.size()), c.eighth);
    EXPECT_LT(objects.Bytes(), c.seventh.size() + c.eighth.size() + (4 << 20));
  }
}

}  // namespace
}  // namespace veldomark
