// Whether a signature field of the selected document is taken already.
#pragma once

#include <QString>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The status of a document whose field already holds a signature.
QString FieldTakenText();
/// True when the selected document has a field of that name, and it holds a value: signing it again would put the
/// earlier signature out of the file's reach.
bool FieldHoldsValue(TZaltoPDF& engine, const QString& field_name);
/// A name for a new signature field that no field of the selected document has: "Signature1", "Signature2", ...
QString FreeSignatureFieldName(TZaltoPDF& engine);

}  // namespace veldomark::app
