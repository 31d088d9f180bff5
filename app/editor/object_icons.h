// The pictures of the page's objects, as the list of objects and the object inspector show them.
#pragma once

#include "app/editing/content/page_object.h"
#include "app/model/icon.h"

namespace veldomark::app {

/// Declares the pictures that the roles below use; again does no harm.
void AddObjectIcons();
/// The object's own picture: its subtype's, or its kind's for texts and images.
Icon ObjectIcon(const PageObject& object);
/// The picture of the kind: fields, annotations and vectors have their own, texts and images share one.
Icon KindIcon(ObjectKind kind);

}  // namespace veldomark::app
