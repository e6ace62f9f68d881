#include "orvoresources.h"

#include <QtGlobal>

void OrvoResources::initialise() {
    // qt_add_resources links object libraries that register themselves; this
    // function exists so that users have one symbol to depend on.
}
