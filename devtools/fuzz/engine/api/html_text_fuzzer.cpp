/*
 * Sets the input as HTML text in a box, draws what that call returns, and then fits the same text
 * to a box under another alignment.
 */
#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"

VELDOMARK_FUZZ_TARGET(input) {
  veldomark::TZaltoPDF engine;
  const std::u16string text = veldomark::Utf8ToWide(input);
  engine.DrawHTMLText(0, 700, 80, engine.DrawHTMLTextBox(0, 700, 80, 40, text));
  engine.SetTextAlign(3);
  engine.FitTextBox(0, 700, 80, 40, text, 100);
}
