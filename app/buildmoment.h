#pragma once

#include <QString>

// When this program was built, as the compiler tells it ("Apr 14 2026 13:59:39").
QString buildMoment();
