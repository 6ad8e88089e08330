// Any bytes as another program's list file. Recognising and reading must not crash or run away;
// what comes out must add up (every object read is counted once: with its coordinates, found by
// name, or not understood, and each not understood is listed); every row made is an object row
// that reads back with coordinates in range, or a comment; and writing what was read in every
// format and reading that back must not crash either. The entries handed to the list are what
// their rows read back as.
#include "list/list_export.h"
#include "list/list_import.h"
#include "list/lst_format.h"
#include "objects/coordinate_forms.h"
#include "tests/fuzz/qt_leaks.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "list import: %s\n%s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

// Every name with an even length is known, somewhere in the sky.
Name_found resolve(const QString &name)
{
    Name_found found;
    found.found = name.size() % 2 == 0;
    found.ra = name.size() * 7 % 360;
    found.dec = name.size() % 90;
    found.reason = QStringLiteral("odd");
    return found;
}

void check(const Import_read &read, bool again)
{
    const QDateTime now(QDate(2026, 12, 21), QTime(0, 0), Qt::UTC);
    if (!read.ok() && !read.lists.isEmpty())
        fail("an error, and lists all the same", read.error);
    for (int k = 0; k < read.lists.size(); ++k) {
        const Import_rows rows = import_rows(read, k, resolve, now);
        if (rows.with_coords + rows.found + rows.not_understood != rows.read)
            fail("counts do not add up", import_summary(rows));
        if (rows.problems.size() != rows.not_understood)
            fail("an object not understood and not listed", import_summary(rows));
        if (rows.entries.size() != rows.lines.size())
            fail("not one entry for each row", import_summary(rows));
        for (int i = 0; i < rows.lines.size(); ++i) {
            const QString &line = rows.lines.at(i);
            const ZEB_lst_line entry = parse_lst_line(line);
            const ZEB_lst_line &given = rows.entries.at(i);
            if (given.empty != entry.empty || given.name != entry.name || given.ra != entry.ra
                || given.dec != entry.dec || given.epoch != entry.epoch)
                fail("an entry that is not what its row reads back as", line);
            if (entry.empty != !is_object_line(line))
                fail("row neither object nor comment", line);
            if (!entry.empty && (!ra_text_ok(entry.ra) || !dec_text_ok(entry.dec)))
                fail("object row with coordinates a command refuses", line);
        }
        if (again)
            continue;
        // Written out in every format and read back.
        QVector<Export_object> objects;
        for (const QString &line : rows.lines) {
            const ZEB_lst_line entry = parse_lst_line(line);
            Export_object o;
            o.comment = entry.empty;
            o.name = entry.empty ? line : entry.name;
            objects << o;
        }
        for (const List_format format : export_formats()) {
            const Export_result out = export_list(format, objects, QStringLiteral("f"), QString());
            check(read_import_bytes(out.data), true);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    check(read_import_bytes(bytes), false);
    return 0;
}
