/*
 * Parses short documents, changes nodes found by XPath and compares the text written back. A
 * second test checks that references to entities, internal or external, add nothing to an
 * element's text.
 */
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

// Queries use this prefix whatever the document calls it: n:b finds m:b because both prefixes
// stand for urn:n.
constexpr XmlNamespace kSpaces[] = {{"n", "urn:n"}};

TEST(XmlDocument, EditsWhatXPathFinds) {
  const auto xml = XmlDocument::Parse("<a xmlns:m='urn:n'>\n <m:b k=\"it's &quot;x&quot;\">old</m:b>\n <c/></a>");
  ASSERT_TRUE(xml);
  EXPECT_EQ(xml->RootElement().Children().size(), 2u);
  // The value holds both kinds of quotes, and an XPath 1.0 literal cannot escape either, so it
  // cannot simply be put between quotes.
  const XmlNode b = xml->Node().SelectSingleNode("a/n:b[@k=" + XPathLiteral("it's \"x\"") + "]", kSpaces);
  EXPECT_EQ(b.Name(), "m:b");
  // XML 1.0 does not allow the character 0x01, and the expected output is without it.
  b.SetText("é<&\x01");
  b.SetAttribute("k", "&");
  b.NextSibling().Remove();
  // The new element takes the prefix m, already bound to urn:n in the document, rather than the n
  // given here.
  b.Parent().AppendElement(kSpaces[0], "d");
  EXPECT_EQ(xml->ToString(), "<a xmlns:m=\"urn:n\"><m:b k=\"&amp;\">é&lt;&amp;</m:b><m:d/></a>\n");
  // A malformed expression gives an empty node, on which further calls still work.
  EXPECT_FALSE(xml->Node().SelectSingleNode("a[", kSpaces).FirstChild());
  EXPECT_FALSE(XmlDocument::Parse("<a><b></a>"));
}

TEST(XmlDocument, NeverExpandsEntities) {
  const test::TempDir dir;
  // The external entity names a file that exists, so expanding it would really bring "secret" into
  // the document.
  const auto xml = XmlDocument::Parse("<!DOCTYPE a [<!ENTITY in 'inner'><!ENTITY out SYSTEM '" +
                                      dir.Write("s", "secret").string() + "'>]><a>1&out;2&in;3</a>");
  ASSERT_TRUE(xml);
  EXPECT_EQ(xml->RootElement().Text(), "123");
  EXPECT_EQ(xml->ToString().find("secret"), std::string::npos);
}

}  // namespace
}  // namespace veldomark
