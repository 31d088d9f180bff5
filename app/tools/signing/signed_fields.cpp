#include "app/tools/signing/signed_fields.h"

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

QString FieldTakenText() { return Tr("Le champ de la signature contient déjà une signature"); }

bool FieldHoldsValue(TZaltoPDF& engine, const QString& field_name) {
  const int field = engine.FindFormFieldByTitle(ToWide(field_name));
  return field > 0 && !engine.GetFormFieldValue(field).empty();
}

QString FreeSignatureFieldName(TZaltoPDF& engine) {
  QString name;
  for (int number = 1; name.isEmpty() || engine.FindFormFieldByTitle(ToWide(name)) > 0; ++number) {
    name = QString("Signature%1").arg(number);
  }
  return name;
}

}  // namespace veldomark::app
