/*
 * Returns the date and time this file was last compiled.
 */
#include "buildmoment.h"

QString buildMoment() {
    return QStringLiteral(__DATE__ " " __TIME__);
}
