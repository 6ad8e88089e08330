// Files as they come to the list in bad moments: a disk that fills while a list is saved over
// an old one, a file of noise, and files in the Unicode encodings that other editors write.
#include "list/core/zeb_list.h"
#include "list/list_formats.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/output_capture.h"
#include "tests/list/list_test_helpers.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A file system of its own for one folder, small enough to fill up; unmounted when it goes.
class Small_disk
{
public:
    Small_disk(const QString &path, const char *options)
        : path(QFile::encodeName(path))
    {
        mounted = ::mount("tmpfs", this->path.constData(), "tmpfs", 0, options) == 0;
        if (!mounted)
            reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~Small_disk()
    {
        if (mounted)
            ::umount2(path.constData(), MNT_DETACH);
    }
    bool mounted = false;
    QString reason;

private:
    QByteArray path;
};

const QString lines_text = QStringLiteral("# Ночь 14 марта\n"
                                          " 00 42 44.3  : +41 16 09   ; 2000.0 # M31 Туманность\n"
                                          "\n"
                                          "01 02 03 ; -04 05 06 ; 2000.0 # Čáp č\n"
                                          "05 34 31.9 : +22 00 52 # Crab\n");

} // namespace

class TestListFaults : public List_window_test
{
    Q_OBJECT

private slots:
    void init() { make_windows(); }
    void cleanup() { drop_windows(); }

    // The file size limit of test_list_file stops a single write; here the disk really fills,
    // after the first chunks of the new list went through.
    void disk_full_midway_keeps_the_old_file()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("big.lst"));
        const QString folder = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        QByteArray big;
        for (int i = 0; i < 20000; ++i)
            big += QStringLiteral(" 01 02 03    : +04 05 06    ; 2000.0 # Star %1\n")
                       .arg(i)
                       .toUtf8();
        write_fixture(source, big);

        Small_disk disk(folder, "size=256k,mode=0755");
        if (!disk.mounted)
            QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + disk.reason));
        const QString path = folder + QStringLiteral("/night.lst");
        const QByteArray old_bytes = QByteArrayLiteral("# the old list\n");
        write_fixture(path, old_bytes);
        QVERIFY(list->append_file(source));
        QVERIFY(big.size() > 2 * 256 * 1024);

        save_is_refused_for_lack_of_room(path);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(file_bytes(path), old_bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({ "night.lst" }));
        QCOMPARE(rows->count(), 20000);
    }

    // A hard-linked file is written in place: the disk is asked for room before the old bytes
    // are touched, so a full disk leaves them all there.
    void disk_full_in_place_keeps_the_old_file()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        Small_disk disk(folder, "size=256k,mode=0755");
        if (!disk.mounted)
            QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + disk.reason));
        const QString path = folder + QStringLiteral("/night.lst");
        QByteArray old_bytes;
        for (int i = 0; i < 2000; ++i)
            old_bytes += QByteArray(" 01 02 03 : +04 05 06 ; 2000.0 # Old ") + QByteArray::number(i)
                + '\n';
        write_fixture(path, old_bytes);
        QCOMPARE(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(folder + QStringLiteral("/tonight.lst")).constData()),
            0);
        for (int i = 0; i < 20000; ++i)
            rows->addItem(QStringLiteral(" 01 02 03    : +04 05 06    ; 2000.0 # Star %1").arg(i));

        save_is_refused_for_lack_of_room(path);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(file_bytes(path), old_bytes);
        QCOMPARE(file_bytes(folder + QStringLiteral("/tonight.lst")), old_bytes);
    }

    // An export onto a full disk says why in the system's words, and the old file stays.
    void export_onto_a_full_disk_says_so()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        Small_disk disk(folder, "size=64k,mode=0755");
        if (!disk.mounted)
            QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + disk.reason));
        const QString path = folder + QStringLiteral("/night.csv");
        const QByteArray old_bytes = QByteArrayLiteral("name,ra,dec\nOld,1,2\n");
        write_fixture(path, old_bytes);
        for (int i = 0; i < 3000; ++i)
            list->insert_entry(i, QStringLiteral("Star number %1").arg(i),
                QStringLiteral("01:02:03.00"), QStringLiteral("+04:05:06.0"),
                QStringLiteral("2000.0"));
        Dialog_driver driver;
        QVERIFY(!list->export_file(path, List_format::csv));
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QCOMPARE(driver.messages,
            QStringList(
                { QStringLiteral("The list could not be exported to %1:\n%2").arg(path, reason) }));
        QCOMPARE(file_bytes(path), old_bytes);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({ "night.csv" }));
    }

    void noise_reads_and_leaves_the_window_usable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("noise.lst"));
        const QByteArray last = QByteArrayLiteral(" 12 34 56.78 : +45 12 34.5 ; 2000.0 # M31");
        QByteArray noise(50 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(8);
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        // Not a byte-order mark by chance; and an object to click at the end.
        noise.replace(0, 2, "#\n");
        noise += '\n' + last + '\n';
        write_fixture(path, noise);

        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        QVERIFY(list->append_file(path));
        QCOMPARE(rows->count(), noise.count('\n'));
        QCOMPARE(records.size(), rows->count());
        const int row = rows->count() - 1;
        QCOMPARE(rows->item(row)->text(), QString::fromLatin1(last));

        // The rows are laid out a batch at a time. A zero timer fires once per pass of the event
        // loop: many passes while the rows are laid out mean the window went on handling events
        // meanwhile, not one long freeze; the last row can be reached once its batch is done.
        int passes = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++passes; });
        ticker.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(rows->visualItemRect(rows->item(row)).isValid(), 120000);
        ticker.stop();
        QVERIFY2(passes >= rows->count() / 1000 / 2, qPrintable(QString::number(passes)));
        // The scroll range follows the finished layout one pass later.
        const auto last_row_shown = [&] {
            rows->scrollToItem(rows->item(row));
            return rows->viewport()->rect().intersects(rows->visualItemRect(rows->item(row)));
        };
        QTRY_VERIFY2(last_row_shown(),
            qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                           .arg(rows->visualItemRect(rows->item(row)).x())
                           .arg(rows->visualItemRect(rows->item(row)).y())
                           .arg(rows->visualItemRect(rows->item(row)).width())
                           .arg(rows->visualItemRect(rows->item(row)).height())
                           .arg(rows->viewport()->width())
                           .arg(rows->viewport()->height())));
        click_row(rows, row);
        click_row(rows, row);
        QCOMPARE(main_obj.received,
            QList<QStringList>({ { "M31", "12:34:56.78", "+45:12:34.5", "2000.0" } }));
    }

    void unicode_with_byte_order_mark_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("line_end");
        const struct
        {
            const char *codec;
            QByteArray mark;
        } encodings[] = { { "UTF-8", "\xEF\xBB\xBF" }, { "UTF-16LE", "\xFF\xFE" },
            { "UTF-16BE", "\xFE\xFF" } };
        for (const auto &encoding : encodings) {
            for (const char *end : { "\n", "\r\n" }) {
                const QString name = QStringLiteral("%1 %2").arg(QLatin1String(encoding.codec),
                    end[0] == '\r' ? QStringLiteral("CR LF") : QStringLiteral("LF"));
                QTest::newRow(qPrintable(name))
                    << QByteArray(encoding.codec) << encoding.mark << QString::fromLatin1(end);
            }
        }
    }

    void unicode_with_byte_order_mark()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, mark);
        QFETCH(QString, line_end);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("unicode.lst"));
        QString text = lines_text;
        text.replace(QLatin1Char('\n'), line_end);
        // The mark and the code units written by hand, so that the bytes are exactly what the
        // row says whatever the toolkit's converters do.
        QByteArray bytes = mark;
        if (codec == "UTF-8") {
            bytes += text.toUtf8();
        } else {
            const bool little = codec == "UTF-16LE";
            for (const QChar c : text) {
                const char low = char(c.unicode() & 0xff);
                const char high = char(c.unicode() >> 8);
                bytes += little ? low : high;
                bytes += little ? high : low;
            }
        }
        write_fixture(path, bytes);

        QVERIFY(list->append_file(path));
        QStringList got;
        for (int row = 0; row < rows->count(); ++row)
            got << rows->item(row)->text();
        // The lines as written, without the mark and without the empty piece after the last.
        QCOMPARE(got, lines_text.split(QLatin1Char('\n')).mid(0, 5));
        QCOMPARE(records.at(1)->name, QStringLiteral("M31 Туманность"));
        QCOMPARE(records.at(3)->name, QStringLiteral("Čáp č"));
        QCOMPARE(records.at(3)->dec_text, QStringLiteral("-04:05:06"));
    }

private:
    // Saves the list to path on a disk too full for it: the save fails, and says why both on the
    // diagnostic output and in a box.
    void save_is_refused_for_lack_of_room(const QString &path)
    {
        Dialog_driver driver;
        bool saved = true;
        QByteArray errors;
        {
            Output_capture output;
            saved = list->save_file(path);
            errors = output.err();
        }
        QVERIFY(!saved);
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QCOMPARE(
            errors, "Save list failed: " + path.toLocal8Bit() + ": " + reason.toLocal8Bit() + "\n");
        QCOMPARE(driver.messages,
            QStringList(
                { QStringLiteral("The list could not be saved to %1:\n%2").arg(path, reason) }));
    }
};

QTEST_MAIN(TestListFaults)
#include "test_list_faults.moc"
