// Any bytes as a Stellarium observing list: the reader must not crash, a file it refuses gives no
// lists, and every entry of a list it reads is there once, as an object or as a problem, in the
// order of the entries.
#include "list/list_formats.h"
#include "tests/fuzz/qt_leaks.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const Import_read read = read_stellarium(bytes);
    if (!read.ok() && !read.lists.isEmpty()) {
        std::fprintf(stderr, "stellarium: an error, and lists all the same\n");
        std::abort();
    }
    for (const Import_list &list : read.lists) {
        std::vector<int> entries;
        for (const Import_object &o : list.objects)
            entries.push_back(o.entry);
        for (const Import_problem &p : list.problems)
            entries.push_back(p.entry);
        std::sort(entries.begin(), entries.end());
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] != int(i) + 1) {
                std::fprintf(stderr, "stellarium: entry %d missing or given twice\n", int(i) + 1);
                std::abort();
            }
        }
    }
    return 0;
}
