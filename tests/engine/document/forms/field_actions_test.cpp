/*
 * Checks how a signature field gathers its certificates: one stored under Cert and then two under
 * ExtraCert must end as a single Cert array, in the order of the calls.
 */
#include "engine/document/forms/field_actions.h"

#include <gtest/gtest.h>

#include "engine/content/forms/field.h"
#include "engine/content/forms/form.h"
#include "engine/document/document.h"
#include "engine/document/forms/document_form.h"
#include "tests/support/pdf_builder.h"

namespace veldomark {
namespace {

TEST(SignatureValue, EveryExtraCertificateJoinsTheChain) {
  TPDFDocument document;
  ASSERT_EQ(document.LoadFromString(test::OnePagePdf(""), u""), LoadResult::kLoaded);
  TPDFField& field = EnsureForm(document).NewField(u"signature", TPDFFieldType::kSignature);
  // The value must be the same object at each request, because the later calls add to what the
  // earlier ones stored in it.
  EXPECT_EQ(&GetSigValue(field), &GetSigValue(field));
  SetSigKeyValue(field, "Cert", "first");
  for (const char* extra : {"second", "third"}) SetSigKeyValue(field, "ExtraCert", extra);
  const auto* chain = GetSigValue(field).Find<TPDFArray>("Cert");
  ASSERT_NE(chain, nullptr);
  ASSERT_EQ(chain->Count(), 3);
  const std::string_view expected[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chain->At<TPDFString>(i)->AsString(), expected[i]);
}

}  // namespace
}  // namespace veldomark
