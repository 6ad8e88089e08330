#pragma once

#include <QtGlobal>

// The toolkit's JSON parser loses a few bytes on some malformed documents, inside the library
// and out of this program's reach; the leak checker is told so, lest every run of a target that
// reads JSON stop there. What this program allocates in its own code is still checked.
extern "C" const char *__lsan_default_suppressions()
{
#if QT_VERSION_MAJOR == 5
    return "leak:libQt5Core.so\n";
#else
    return "leak:libQt6Core.so\n";
#endif
}
