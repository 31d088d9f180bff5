/*
 * Reads, edits, replaces and removes the XFA data of a form, and checks what is left after saving
 * and loading again. The sample XML is a template, which holds field looks and access, and
 * datasets, which hold the values; XfaPdf stores them either as named packets or as one stream.
 * The parameterized tests run on both layouts and expect the same results, while the plain ones
 * build the layout they need. Edits are checked through the engine's getters or through xmllint on
 * the joined XML.
 */
#include "tests/engine/api/forms/form_fixture.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {
namespace {

// Opens the element that kPostamble closes, so the packets make well-formed XML only when joined
// in order.
const std::string kPreamble = R"(<?xml version="1.0"?><xdp:xdp xmlns:xdp="http://ns.adobe.com/xdp/">)";
const std::string kPostamble = "</xdp:xdp>";
// The field sits in the second "row", and its name has an apostrophe and accents, which test the
// lookup by name.
const std::string kTemplate = R"(<template xmlns="http://www.xfa.org/schema/xfa-template/3.3/">
  <subform name="form1">
    <subform name="row"/>
    <subform name="row">
      <field name="l'été"><ui> <textEdit/> </ui></field>
    </subform>
  </subform>
</template>)";
// Has six fields: prénom, city and zip in each of two rows, and list, whose two values count as
// one field.
const std::string kDatasets = R"(<xfa:datasets xmlns:xfa="http://www.xfa.org/schema/xfa-data/1.0/">
  <xfa:data>
    <form1>
      <prénom/>
      <row> <city>Lyon</city> <zip/> </row>
      <row> <city>Nice</city> <zip/> </row>
      <list>
        <value>a</value>
        <value>b</value>
      </list>
    </form1>
  </xfa:data>
</xfa:datasets>)";

std::string XfaPdf(bool single_stream, const std::string& datasets = kDatasets) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const auto packet = [&](const std::string& name, const std::string& xml) {
    // In the packet layout each name is followed by a reference to its stream, and the pairs
    // alternate in one array.
    return "(" + name + ")" + pdf.AddStream("", xml);
  };
  const std::string entry = single_stream ? pdf.AddStream("", kPreamble + kTemplate + datasets + kPostamble)
                                          : "[" + packet("preamble", kPreamble) + packet("template", kTemplate) +
                                                packet("datasets", datasets) + packet("postamble", kPostamble) + "]";
  pdf.AddToCatalog("/NeedsRendering true/AcroForm<</Fields[]/XFA " + entry + ">>");
  return pdf.Build();
}

// The parameter is true for the single stream and false for separate packets.
class XfaTest : public FormTest, public testing::WithParamInterface<bool> {
 protected:
  XfaTest() { Load(XfaPdf(GetParam())); }

  std::string XPath(const std::string& path) {
    // XPath's string() gives the text of the first match only, and xmllint reads the XML from its
    // standard input.
    return std::string(Trim(OutputOf({"xmllint", "--xpath", "string(" + path + ")", "-"}, pdf_.GetXFAToString(0))));
  }
};

INSTANTIATE_TEST_SUITE_P(PacketsAndSingleStream, XfaTest, testing::Bool());

TEST_P(XfaTest, ReadsFieldsWithoutTouchingThem) {
  const std::string before = pdf_.GetXFAToString(0);
  // Indexes start at 0, so row[1] is the second row, and the step "#area" is passed over.
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"form1.#area.row[1].city"), u"Nice");
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"form1.list"), u"a|b");
  // An empty field, an unknown name and an index past the end all give an empty string. A star or
  // XPath syntax in a name is taken literally and matches nothing.
  for (const auto* name : {u"form1.prénom", u"form1.none", u"form1.row[2].city", u"form1.*", u"x']|//city['"}) {
    EXPECT_EQ(pdf_.GetXFAFormFieldValue(name), u"");
  }
  // Repeated rows are listed without an index, and a delimiter follows the last name too.
  EXPECT_EQ(pdf_.GetXFAFormFieldNames(u";"),
            u"form1/prénom;form1/row/city;form1/row/zip;form1/row/city;form1/row/zip;form1/list;");
  EXPECT_EQ(pdf_.GetXFAFormFieldCount(), 6);
  EXPECT_EQ(pdf_.GetXFAFormFieldName(6), u"form1/list");
  EXPECT_EQ(pdf_.SetXFAFormFieldValue(u"form1.none", u"x") + pdf_.SetXFAFormFieldAccess(u"form1.none", 1), 0);
  Load(Saved());
  EXPECT_EQ(pdf_.GetXFAToString(0), before);
}

TEST_P(XfaTest, SavesValuesAndBorders) {
  constexpr std::u16string_view kField = u"form1.row[1].l'été";
  EXPECT_EQ(pdf_.SetXFAFormFieldValue(u"form1.prénom", u"Zoé & <Léa>"), 1);
  pdf_.SetXFAFormFieldValue(u"form1.row[1].city", u"Brest");
  // The bar separates entries, so the list grows from two value elements to three.
  pdf_.SetXFAFormFieldValue(u"form1.list", u"x|y|z");
  pdf_.SetXFAFormFieldBorderWidth(kField, 0.5);
  pdf_.SetXFAFormFieldBorderColor(kField, 1, 0.5, 0);
  EXPECT_EQ(pdf_.SetXFAFormFieldAccess(kField, 4), 1);
  Load(Saved());

  EXPECT_EQ(XPath("//form1/*[1]"), "Zoé & <Léa>");
  EXPECT_EQ(XPath("//row[2]/city"), "Brest");
  EXPECT_EQ(XPath("//list/value[3]"), "z");
  // The template has a default namespace, so its elements are matched by local name; the data
  // elements have none and can be named directly. The three steps go from the field through ui and
  // textEdit to the border.
  const std::string border = "//*[@access='readOnly']/*/*/*[local-name()='border' and @presence='visible']";
  EXPECT_EQ(XPath(border + "/*/@thickness"), "0.5 pt");
  // Components are scaled to 255 and rounded, so 0.5 gives 127.5 and is written as 128.
  EXPECT_EQ(XPath(border + "/*/*/@value"), "255,128,0");
}

TEST_P(XfaTest, ReplacedOrRemovedDataAreForgotten) {
  pdf_.SetXFAFormFieldValue(u"form1.prénom", u"stale");
  // Reads the fields once before the replacement, so a list kept from the old data would show up
  // below.
  EXPECT_EQ(pdf_.GetXFAFormFieldCount(), 6);
  const std::string other = kPreamble + kTemplate + ReplaceAll(kDatasets, "<zip/>", "<zip/><tel/>") + kPostamble;
  EXPECT_EQ(pdf_.SetXFAFromString(other, 0), 1);
  // Each of the two rows gains a tel, which makes 6 + 2 = 8.
  EXPECT_EQ(pdf_.GetXFAFormFieldCount(), 8);
  Load(Saved());
  EXPECT_EQ(pdf_.GetXFAToString(0), other);

  EXPECT_EQ(pdf_.RemoveXFAEntries(0), 1);
  EXPECT_EQ(pdf_.GetXFAFormFieldCount(), 0);
  EXPECT_THAT(Saved(), Not(testing::AnyOf(HasSubstr("/XFA"), HasSubstr("/NeedsRendering"))));
}

TEST_F(FormTest, ReplacingOnePacketKeepsTheEditsOfTheOther) {
  Load(XfaPdf(false));
  pdf_.SetXFAFormFieldAccess(u"form1.row[1].l'été", 3);
  // The prefixes "getxfa:" and "setxfa:" address a whole packet instead of a field.
  std::u16string datasets = pdf_.GetXFAFormFieldValue(u"getxfa:datasets");
  pdf_.SetXFAFormFieldValue(u"setxfa:datasets", ReplaceAll(datasets, u"Lyon", u"Sète"));
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"form1.row.city"), u"Sète");
  // The access set earlier lives in the template packet and must outlast the replacement of the
  // datasets.
  EXPECT_THAT(pdf_.GetXFAToString(0), HasSubstr("protected"));
}

TEST_F(FormTest, XfaNeitherLoadsEntitiesNorOverwritesWhatItCannotRead) {
  const TempDir folder;
  // The entity points to a real file, so an empty value below shows that it was not read in,
  // rather than that it was missing.
  const std::string entity = "<!DOCTYPE x [<!ENTITY e SYSTEM '" + folder.Write("secret", "secret").string() + "'>]>";
  Load(XfaPdf(false, entity + ReplaceAll(kDatasets, "Lyon", "&e;")));
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"form1.row.city"), u"");

  Load(XfaPdf(false, "<broken"));
  // Data that do not parse refuse the edit, and the text must come back unchanged after saving.
  EXPECT_EQ(pdf_.SetXFAFormFieldValue(u"form1.list", u"x"), 0);
  Load(Saved());
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"getxfa:datasets"), u"<broken");
}

TEST_F(FormTest, AFormWithoutXfaGainsNoneFromAGetter) {
  Load(ForeignForm());
  EXPECT_EQ(pdf_.GetXFAFormFieldValue(u"form1.x"), u"");
  EXPECT_EQ(pdf_.GetXFAFormFieldNames(u";"), u"");
  EXPECT_EQ(pdf_.GetXFAFormFieldCount(), 0);
  EXPECT_EQ(pdf_.GetXFAToString(0), "");
  EXPECT_THAT(Saved(), Not(HasSubstr("XFA")));
}

}  // namespace
}  // namespace veldomark::test
