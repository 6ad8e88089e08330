// Any bytes as a Stellarium observing list: the quick reader, which takes the bytes straight,
// must give exactly what the toolkit's document model gives, for every file it takes, and must
// not crash on any other.
#include "list/list_formats.h"
#include "tests/fuzz/import_read_text.h"
#include "tests/fuzz/qt_leaks.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString quick = import_read_text(read_stellarium(bytes));
    const QString model = import_read_text(read_stellarium(bytes, false));
    if (quick != model) {
        std::fprintf(stderr, "stellarium: the quick reader differs from the model\n%s\n---\n%s\n",
            quick.left(2000).toUtf8().constData(), model.left(2000).toUtf8().constData());
        std::abort();
    }
    return 0;
}
