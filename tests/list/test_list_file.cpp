#include "list/core/zeb_list.h"
#include "objects/zeb_object.h"
#include "sky/core/zeb_sky.h"
#include "tests/common/output_capture.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Objects, comments, blank lines, CRLF line ends and odd spacing, as observers' files have.
const QByteArray fixture = QByteArrayLiteral("# Night of 14 March\r\n"
                                             " 00 42 44.3  : +41 16 09   ; 2000.0 # M31\r\n"
                                             "\r\n"
                                             "\t05 34   31.9:+22 00 52;J2000;  Crab   Nebula  \r\n"
                                             "12 34 56.0 : -05 06 07\r\n"
                                             "12:34:56 ; +45:12:34 ; 2000.0 ; Vega\r\n"
                                             "   \r\n"
                                             "01 02 03 ; +04 05 06 ; 15-Mar-2023 # A: B; C\r\n");

QByteArray without_cr(QByteArray bytes)
{
    return bytes.replace('\r', QByteArray());
}

// Makes a directory refuse new entries for everybody, root included: permissions stop a
// normal user, the immutable flag stops root. Undone when the object goes.
class Locked_directory
{
public:
    explicit Locked_directory(const QString &path)
        : path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        if (creatable())
            set_immutable(true);
    }
    ~Locked_directory()
    {
        set_immutable(false);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool creatable() const
    {
        QFile probe(path + QStringLiteral("/probe"));
        const bool made = probe.open(QIODevice::WriteOnly);
        if (made)
            probe.remove();
        return made;
    }

private:
    void set_immutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    QString path;
};

// Lets no file of this process grow beyond a few bytes while it lives, as a full disk would.
class File_size_limit
{
public:
    explicit File_size_limit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~File_size_limit() { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved;
};

} // namespace

class TestListFile : public List_window_test
{
    Q_OBJECT

private slots:
    void init() { make_windows(); }
    void cleanup() { drop_windows(); }

    void round_trip_keeps_every_line()
    {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("night.lst"));
        const QString output = dir.filePath(QStringLiteral("saved"));
        write_fixture(input, fixture);

        {
            Dialog_driver driver(input);
            QTest::mouseClick(
                list->findChild<QPushButton *>(QStringLiteral("zeb_get_lst_btn")), Qt::LeftButton);
            QCOMPARE(driver.file_dialogs, 1);
        }
        QCOMPARE(rows->count(), 8);
        QCOMPARE(records.size(), 8);
        QCOMPARE(rows->item(3)->text(),
            QStringLiteral("\t05 34   31.9:+22 00 52;J2000;  Crab   Nebula  "));
        QList<bool> empties;
        for (const ZEB_object *rec : qAsConst(records))
            empties << rec->empty;
        QCOMPARE(empties, QList<bool>({ true, false, true, false, false, true, true, false }));
        QCOMPARE(records.at(3)->name, QStringLiteral("Crab Nebula"));
        QCOMPARE(records.at(7)->epoch_text, QStringLiteral("2023.2"));
        QCOMPARE(ZEB_test_probe::file_name(list), input);

        Dialog_driver driver(output);
        list->save_list();
        QCOMPARE(driver.file_dialogs, 1);
        QCOMPARE(driver.preselected, QStringList({ input }));
        // The dialog adds the default suffix to a name typed without one.
        QCOMPARE(file_bytes(output + QStringLiteral(".lst")), without_cr(fixture));
        QCOMPARE(ZEB_test_probe::file_name(list), output + QStringLiteral(".lst"));
        QCOMPARE(driver.messages, QStringList());
    }

    void saving_over_a_file_replaces_it_after_asking()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, fixture);
        QVERIFY(list->append_file(path));
        list->insert_comment(0, QStringLiteral("added"));

        Dialog_driver driver(path);
        list->save_list();
        QCOMPARE(driver.overwrite_questions, 1);
        QCOMPARE(file_bytes(path), "# added\n" + without_cr(fixture));
    }

    void reading_twice_appends_twice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, fixture);
        QVERIFY(list->append_file(path));
        QVERIFY(list->append_file(path));
        QCOMPARE(rows->count(), 16);
        QCOMPARE(records.size(), 16);
        QCOMPARE(rows->item(9)->text(), rows->item(1)->text());
        QCOMPARE(records.at(9)->name, QStringLiteral("M31"));
    }

    void cancelled_read_changes_nothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, fixture);
        QVERIFY(list->append_file(path));

        Dialog_driver driver;
        list->on_zeb_get_lst_btn_clicked();
        QCOMPARE(driver.file_dialogs, 1);
        QCOMPARE(rows->count(), 8);
        QCOMPARE(ZEB_test_probe::file_name(list), path);
    }

    void unreadable_file_is_silent()
    {
        QTemporaryDir dir;
        QVERIFY(!list->append_file(dir.filePath(QStringLiteral("missing.lst"))));
        QCOMPARE(rows->count(), 0);
        QVERIFY(ZEB_test_probe::file_name(list).isNull());
    }

    void saving_no_rows_shows_no_dialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.lst"));
        Dialog_driver driver(path);
        // A dialog is modal: had one been opened, save_list() would have come back only after
        // the driver had counted and cancelled it.
        list->save_list();
        QCOMPARE(driver.file_dialogs, 0);
        QVERIFY(!QFile::exists(path));
    }

    void failed_save_keeps_the_old_file_data()
    {
        QTest::addColumn<bool>("locked_directory");
        QTest::addColumn<QString>("old_content");
        // In a folder that takes no new file the list goes over the old bytes, which a failed
        // write puts back.
        QTest::newRow("directory that cannot be written, size limit midway")
            << true << QStringLiteral("\nThe file's old content was put back.");
        QTest::newRow("file size limit reached midway") << false << QString();
    }

    void failed_save_keeps_the_old_file()
    {
        QFETCH(bool, locked_directory);
        QFETCH(QString, old_content);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source.lst"));
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        const QByteArray old_bytes = QByteArrayLiteral("# the old list\n");
        write_fixture(source, fixture);
        write_fixture(path, old_bytes);
        // Past the size limit below, yet within one chunk of the writer: a single short write.
        for (int i = 0; i < 500; ++i)
            list->insert_entry(i, QStringLiteral("Star %1").arg(i), QStringLiteral("01:02:03"),
                QStringLiteral("+04:05:06"), QStringLiteral("2000.0"));
        QVERIFY(list->append_file(source));
        const int count = rows->count();

        QScopedPointer<Locked_directory> lock;
        QScopedPointer<File_size_limit> limit;
        if (locked_directory) {
            lock.reset(new Locked_directory(dir.path()));
            if (lock->creatable())
                QSKIP("this file system lets new files into a locked directory");
        }
        limit.reset(new File_size_limit(4096));
        Dialog_driver driver(path);
        QByteArray line;
        {
            Output_capture errors;
            list->save_list();
            line = errors.err();
        }
        limit.reset();
        lock.reset();

        QCOMPARE(file_bytes(path), old_bytes);
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::Files), QStringList({ "night.lst", "source.lst" }));
        QCOMPARE(rows->count(), count);
        QCOMPARE(ZEB_test_probe::file_name(list), source);

        const QByteArray prefix = "Save list failed: " + path.toLocal8Bit() + ": ";
        QVERIFY2(line.startsWith(prefix) && line.count('\n') == 1 && line.endsWith('\n'), line);
        QString reason = QString::fromLocal8Bit(line.mid(prefix.size()).trimmed());
        QVERIFY(!reason.isEmpty());
        if (!old_content.isEmpty()) {
            QVERIFY2(reason.endsWith(QStringLiteral("; the old content was put back")),
                qPrintable(reason));
            reason.chop(int(std::strlen("; the old content was put back")));
        }
        QCOMPARE(driver.messages,
            QStringList({ QStringLiteral("The list could not be saved to %1:\n%2")
                              .arg(path, reason + old_content) }));
        QVERIFY(list->is_modified()); // still unsaved
    }

    // Where no new file can be made beside it, the list goes over the old file's bytes.
    void saving_in_a_locked_directory_writes_in_place()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, "# the old list, longer than the new one\n# and a second line\n");
        list->insert_comment(0, QStringLiteral("new"));
        Locked_directory lock(dir.path());
        if (lock.creatable())
            QSKIP("this file system lets new files into a locked directory");
        Dialog_driver driver(path);
        list->save_list();
        QCOMPARE(file_bytes(path), QByteArray("# new\n"));
        QCOMPARE(driver.messages, QStringList());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({ "night.lst" }));
    }
};

QTEST_MAIN(TestListFile)
#include "test_list_file.moc"
