/*
 * Checks metadata packets by loading, changing and saving them, then looking at the saved text or
 * reading it back. Properties are found by their namespace whatever form the file gives them, and
 * foreign ones survive a change. The conversion of PDF dates and the invoice mark are tested on
 * their own.
 */
#include "engine/document/metadata/xmp.h"

#include <gmock/gmock.h>

namespace veldomark {
namespace {

using testing::HasSubstr;

// Producer stands here twice, as an attribute under the prefix p and as an element under pdf. Both
// prefixes name one namespace, so a match by prefix would miss the first.
constexpr std::string_view kBareRDF = R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:p="http://ns.adobe.com/pdf/1.3/" xmlns:f="urn:foreign" p:Producer="old" f:Kept="1"/>
  <rdf:Description rdf:about="" xmlns:pdf="http://ns.adobe.com/pdf/1.3/"><pdf:Producer>older</pdf:Producer></rdf:Description>
</rdf:RDF>)";

int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(XMP, SettingReplacesEveryEarlierFormAndKeepsForeignProperties) {
  THalvikPDFLibraryXMP xmp;
  ASSERT_TRUE(xmp.LoadFromString(std::string(kBareRDF) + "<?xpacket end='w'?>" + std::string(3, '\0')));
  // A failed load leaves the loaded packet in place: f:Kept is still saved below.
  EXPECT_FALSE(xmp.LoadFromString("<other/>"));
  xmp.Set(XmpProperty::kProducer, "n&w");
  xmp.Set(XmpProperty::kTitle, "é");

  const std::string packet = xmp.SaveToString();
  EXPECT_THAT(packet, testing::AllOf(testing::StartsWith("<?xpacket begin="), HasSubstr("f:Kept=\"1\""),
                                     testing::EndsWith(std::string(1023, ' ') + "\n<?xpacket end=\"w\"?>")));
  // This also counts "older", so zero shows that both earlier values are gone.
  EXPECT_EQ(Occurrences(packet, "old"), 0);
  EXPECT_EQ(Occurrences(packet, "rdf:about"), 3);
  THalvikPDFLibraryXMP reread;
  ASSERT_TRUE(reread.LoadFromString(packet));
  EXPECT_EQ(reread.Get(XmpProperty::kProducer), "n&w");
  EXPECT_EQ(reread.Get(XmpProperty::kTitle), "é");
}

TEST(XMP, DatesKeepJustTheFieldsTheyHave) {
  // An hour without minutes gets ":00", as does a bare zone hour: "14-05" becomes "14:00-05:00".
  const std::pair<const char*, const char*> cases[] = {
      {"D:20180907143000+02'00'", "2018-09-07T14:30:00+02:00"},
      {"D:20180907143000Z00'00'", "2018-09-07T14:30:00Z"},
      {"D:20180907143000", "2018-09-07T14:30:00"},
      {"D:2018090714-05", "2018-09-07T14:00-05:00"},
      {"D:201809", "2018-09"},
      {"2018-09-07", "2018-09-07"},
  };
  for (const auto& [pdf, xmp] : cases) EXPECT_EQ(PDFDateToXMPDate(pdf), xmp);
}

TEST(XMP, AnInvoiceIsMarkedOnce) {
  THalvikPDFLibraryXMP xmp;
  xmp.SetIsZugferd(true);
  xmp.SetIsZugferd(true);
  EXPECT_TRUE(xmp.IsZugferd());
  EXPECT_EQ(Occurrences(xmp.SaveToString(), "<zf:Version>"), 1);
  EXPECT_EQ(Occurrences(xmp.SaveToString(), "rdf:parseType=\"Resource\""), 5);
}

}  // namespace
}  // namespace veldomark
