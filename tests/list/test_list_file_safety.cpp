// List files under hostile conditions: folders the user may not write, files of other owners,
// hard links, FIFOs and devices, a file-size limit, read errors and bytes the locale cannot read.
// Some of these need a user without root and some need root: the suite runs twice, once as is
// and once as an unprivileged user (tests/list/CMakeLists.txt), and each test skips where the
// user it runs as cannot show what it checks.
#include "list/lst_format.h"
#include "list/text_encoding.h"
#include "list/zeb_list.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList some_rows()
{
    return { QStringLiteral("# night of 14 March"),
        QStringLiteral(" 00 42 44.3  : +41 16 09   ; 2000.0 # M31"), QString(),
        QStringLiteral("12 34 56.0 : -05 06 07") };
}

QByteArray some_rows_bytes()
{
    return some_rows().join(QLatin1Char('\n')).toUtf8() + '\n';
}

struct stat stat_of(const QString &path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Hands out its bytes, then fails as a disk with a bad sector does.
class Failing_device : public QIODevice
{
public:
    explicit Failing_device(const QByteArray &bytes)
        : bytes(bytes)
    {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        if (at_byte == bytes.size()) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 n = qMin(max, qint64(bytes.size() - at_byte));
        std::memcpy(data, bytes.constData() + at_byte, size_t(n));
        at_byte += int(n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
    bool isSequential() const override { return true; }

private:
    QByteArray bytes;
    int at_byte = 0;
};

} // namespace

class TestListFileSafety : public List_window_test
{
    Q_OBJECT

    void fill_rows()
    {
        for (const QString &text : some_rows())
            rows->addItem(text);
    }

private slots:
    void init() { make_windows(); }
    void cleanup() { drop_windows(); }

    void saving_in_a_folder_the_user_may_not_write()
    {
        if (geteuid() == 0)
            QSKIP("root writes into any folder; the unprivileged run checks this");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, "# the old list\n");
        fill_rows();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        Dialog_driver driver; // a failure's box would otherwise wait for ever
        const bool saved = list->save_file(path);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(saved);
        QCOMPARE(file_bytes(path), some_rows_bytes());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({ "night.lst" }));
        QCOMPARE(ZEB_test_probe::file_name(*list), path);
    }

    void saving_keeps_owner_group_and_mode_data()
    {
        QTest::addColumn<bool>("give_away");
        QTest::addColumn<int>("mode");
        QTest::newRow("another user's group file, set-group-ID") << true << 02664;
        QTest::newRow("private to its owner") << false << 0600;
        QTest::newRow("read-only for the others") << false << 0644;
    }

    void saving_keeps_owner_group_and_mode()
    {
        QFETCH(bool, give_away);
        QFETCH(int, mode);
        struct passwd *nobody = getpwnam("nobody");
        if (give_away && (geteuid() != 0 || !nobody))
            QSKIP("giving a file to another user needs root and the user nobody");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, "# the old list\n");
        const QByteArray name = QFile::encodeName(path);
        if (give_away)
            QCOMPARE(::chown(name.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
        const struct stat before = stat_of(path);

        fill_rows();
        Dialog_driver driver;
        QVERIFY(list->save_file(path));
        QCOMPARE(file_bytes(path), some_rows_bytes());
        const struct stat after = stat_of(path);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(int(after.st_mode & 07777), mode);
    }

    void saving_over_a_hard_link_keeps_the_link()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        const QString other = dir.filePath(QStringLiteral("tonight.lst"));
        write_fixture(path, "# the old list\n");
        QCOMPARE(
            ::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const ino_t inode = stat_of(path).st_ino;

        fill_rows();
        Dialog_driver driver;
        QVERIFY(list->save_file(path));
        QCOMPARE(file_bytes(other), some_rows_bytes());
        QCOMPARE(stat_of(path).st_ino, inode);
        QCOMPARE(int(stat_of(path).st_nlink), 2);
    }

    void saving_into_a_fifo_writes_into_it()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe.lst"));
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        // The reader is there first, so the save has somewhere to write; the rows fit the pipe.
        const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);

        fill_rows();
        Dialog_driver driver;
        const bool saved = list->save_file(path);
        QByteArray got(4096, '\0');
        const ssize_t n = ::read(reader, got.data(), size_t(got.size()));
        ::close(reader);
        QVERIFY(saved);
        QCOMPARE(got.left(int(n)), some_rows_bytes());
        QVERIFY(S_ISFIFO(stat_of(path).st_mode));
    }

    void saving_into_a_fifo_without_reader_fails_at_once()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pipe.lst"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        fill_rows();
        Dialog_driver driver;
        QVERIFY(!list->save_file(path));
        QTRY_COMPARE(driver.messages.size(), 1);
        QVERIFY(S_ISFIFO(stat_of(path).st_mode));
    }

    void file_size_limit_is_a_failed_save()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        const QByteArray old_bytes = QByteArrayLiteral("# the old list\n");
        write_fixture(path, old_bytes);
        for (int i = 0; i < 500; ++i)
            rows->addItem(QStringLiteral(" 01 02 03    : +04 05 06    ; 2000.0 # Star %1").arg(i));

        // As a shell with "ulimit -f" leaves it: the signal at its default, which ends the process.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit saved_limit;
        getrlimit(RLIMIT_FSIZE, &saved_limit);
        rlimit limit = saved_limit;
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        Dialog_driver driver;
        const bool saved = list->save_file(path);
        setrlimit(RLIMIT_FSIZE, &saved_limit);

        QVERIFY(!saved);
        QTRY_COMPARE(driver.messages.size(), 1);
        QCOMPARE(file_bytes(path), old_bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({ "night.lst" }));
        QCOMPARE(rows->count(), 500);
    }

    void reading_what_is_not_a_regular_file_is_refused_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a device") << false;
        QTest::newRow("a FIFO without writer") << true;
    }

    void reading_what_is_not_a_regular_file_is_refused()
    {
        QFETCH(bool, fifo);
        QTemporaryDir dir;
        QString path = QStringLiteral("/dev/null");
        if (fifo) {
            path = dir.filePath(QStringLiteral("pipe.lst"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QSignalSpy said(list, &ZEB_list::status_message);
        QVERIFY(!list->append_file(path));
        QCOMPARE(rows->count(), 0);
        QVERIFY(ZEB_test_probe::file_name(*list).isNull());
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
            QStringLiteral("%1: not a regular file, not read").arg(QFileInfo(path).fileName()));
    }

    void read_error_partway_leaves_the_list_as_it_was()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        Failing_device device(some_rows_bytes());
        const ZEB_lst_read read = read_lst_device(device);
        QCOMPARE(read.error, ZEB_lst_error::read_failed);
        QCOMPARE(read.reason, QStringLiteral("Input/output error"));
        QCOMPARE(read.lines, QStringList());

        rows->addItem(QStringLiteral("# what was there"));
        records.append(new ZEB_object);
        QSignalSpy said(list, &ZEB_list::status_message);
        QVERIFY(!list->append_read(read, path));
        QCOMPARE(rows->count(), 1);
        QCOMPARE(records.size(), 1);
        QVERIFY(ZEB_test_probe::file_name(*list).isNull());
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("night.lst: read error, not read"));

        // The next save then asks for a file with none preselected.
        Dialog_driver driver;
        list->save_list();
        QTRY_COMPARE(driver.file_dialogs, 1);
        QVERIFY(!driver.preselected.contains(path));
    }

    void bytes_the_locale_cannot_read_keep_their_characters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("first_row");
        QTest::addColumn<int>("latin1_lines");
        QTest::newRow("Latin-1") << QByteArray(
            "# Caf\xe9 at 5\xb0\n 01 02 03 : +04 05 06 # M\xfc\n")
                                 << QStringLiteral("# Caf\u00e9 at 5\u00b0") << 2;
        QTest::newRow("UTF-8") << QByteArray("# Caf\xc3\xa9\n 01 02 03 : +04 05 06 # M\xc3\xbc\n")
                               << QStringLiteral("# Caf\u00e9") << 0;
        // One stray byte must not make the other lines' UTF-8 into Latin-1 pairs.
        QTest::newRow("UTF-8 with one Latin-1 line") << QByteArray(
            "# \xd0\x9a\xd1\x80\xd0\xb0\xd0\xb1\n# 5\xb0 north\n 05 34 31.9 : +22 00 "
            "52 # \xd0\x9a\xd1\x80\xd0\xb0\xd0\xb1\xd0\xbe\xd0\xb2\xd0\xb8\xd0\xb4\xd0"
            "\xbd\xd0\xb0\xd1\x8f \xd1\x82\xd1\x83\xd0\xbc\xd0\xb0\xd0\xbd\xd0\xbd\xd0\xbe"
            "\xd1\x81\xd1\x82\xd1\x8c\n") << QStringLiteral("# \u041a\u0440\u0430\u0431")
                                                     << 1;
    }

    // Each line keeps its own bytes: saved again unchanged, the file is what it was.
    void bytes_the_locale_cannot_read_keep_their_characters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first_row);
        QFETCH(int, latin1_lines);
        if (!locale_encoding_is_utf8())
            QSKIP("needs a UTF-8 locale");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        const QString copy = dir.filePath(QStringLiteral("copy.lst"));
        write_fixture(path, bytes);
        const ZEB_lst_read read = read_lst_file(path);
        QCOMPARE(read.latin1_lines.size(), latin1_lines);
        QSignalSpy said(list, &ZEB_list::status_message);
        QVERIFY(list->append_file(path));
        QCOMPARE(rows->count(), bytes.count('\n'));
        QCOMPARE(rows->item(0)->text(), first_row);
        Dialog_driver driver;
        QVERIFY(list->save_file(copy));
        QCOMPARE(file_bytes(copy), bytes);
        // A row inserted afterwards goes out in the locale's encoding beside them.
        list->insert_comment(0, QStringLiteral("\u00e9t\u00e9"));
        QVERIFY(list->save_file(copy));
        QCOMPARE(file_bytes(copy), QByteArray("# \xc3\xa9t\xc3\xa9\n") + bytes);
    }

    void read_summary_counts_the_latin1_lines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        write_fixture(path, "# ok\n# 5\xb0\n# M\xfc\n 01 02 03 : +04 05 06 # M1\n");
        if (!locale_encoding_is_utf8())
            QSKIP("needs a UTF-8 locale");
        QSignalSpy said(list, &ZEB_list::status_message);
        Dialog_driver driver(path);
        list->on_zeb_get_lst_btn_clicked();
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
            QStringLiteral("2 lines read as Latin-1. night.lst: 1 objects, 3 comments."));
    }

    void files_over_the_limit_are_refused_with_their_size()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("huge.lst"));
        // Sparse: the size is there without the disk holding it.
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(3) * 1024 * 1024 * 1024));
        }
        rows->addItem(QStringLiteral("# unsaved edit"));
        records.append(new ZEB_object);
        QSignalSpy said(list, &ZEB_list::status_message);
        QVERIFY(!list->append_file(path));
        QCOMPARE(rows->count(), 1);
        QCOMPARE(records.size(), 1);
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
            QStringLiteral(
                "huge.lst: too large for a list (3072.0 MiB, at most 256 MiB), not read"));
        const ZEB_lst_read read = read_lst_file(path);
        QCOMPARE(read.error, ZEB_lst_error::too_large);
        QVERIFY2(
            read.reason.startsWith(QStringLiteral("3221225472 bytes")), qPrintable(read.reason));
    }

    // The message names the size that was passed and its limit: lines or bytes.
    void too_many_lines_say_how_many()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lines.lst"));
        write_fixture(path, QByteArray(max_list_lines + 1, '\n'));
        QSignalSpy said(list, &ZEB_list::status_message);
        QVERIFY(!list->append_file(path));
        QCOMPARE(rows->count(), 0);
        QCOMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
            QStringLiteral(
                "lines.lst: too large for a list (2000001 lines, at most 2000000), not read"));
    }

    void too_many_lines_are_refused()
    {
        QByteArray bytes(max_list_lines + 1, '\n');
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const ZEB_lst_read read = read_lst_device(buffer);
        QCOMPARE(read.error, ZEB_lst_error::too_large);
        QCOMPARE(read.lines.size(), 0);
    }

    // A file that grows while it is read (a log, another program still writing) is read up to
    // the size it had when it was opened.
    void a_growing_file_is_read_to_its_size_at_open()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("growing.lst"));
        write_fixture(path, "# first\n# second\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QFile writer(path);
        QVERIFY(writer.open(QIODevice::Append));
        QVERIFY(writer.write("# third\n") == 8);
        writer.close();
        const ZEB_lst_read read = read_lst_device(file, 17);
        QCOMPARE(read.lines, QStringList({ "# first", "# second" }));
    }

    void long_lines_are_shown_short_and_saved_whole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.lst"));
        const QString copy = dir.filePath(QStringLiteral("copy.lst"));
        QByteArray long_line = "01 02 03 : +04 05 06 # " + QByteArray(1024 * 1024, 'x');
        const QByteArray bytes = "# short\n" + long_line + "\n# end\n";
        write_fixture(path, bytes);
        QVERIFY(list->append_file(path));
        QCOMPARE(rows->count(), 3);
        QVERIFY2(rows->item(1)->text().size() <= max_row_chars,
            qPrintable(QString::number(rows->item(1)->text().size())));
        QVERIFY(rows->item(1)->text().startsWith(QStringLiteral("01 02 03 : +04 05 06 # xxx")));
        QVERIFY(rows->item(1)->text().endsWith(QStringLiteral("(1048599 characters)")));
        QCOMPARE(records.at(1)->name.size(), 1024 * 1024);
        Dialog_driver driver;
        QVERIFY(list->save_file(copy));
        QCOMPARE(file_bytes(copy), bytes);
    }

    // Two programs (or this one twice) with the same file: the second save must not silently
    // overwrite what the other wrote since this one read it.
    void a_file_written_by_another_is_not_overwritten_unasked_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("ours_in_file");
        QTest::addColumn<bool>("ours_in_other");
        QTest::newRow("cancel") << int(Dialog_driver::keep) << false << false << false;
        QTest::newRow("overwrite") << int(Dialog_driver::overwrite) << true << true << false;
        QTest::newRow("save elsewhere") << int(Dialog_driver::elsewhere) << true << false << true;
    }

    void a_file_written_by_another_is_not_overwritten_unasked()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, ours_in_file);
        QFETCH(bool, ours_in_other);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        const QString other = dir.filePath(QStringLiteral("other.lst"));
        write_fixture(path, "# as read\n");
        QVERIFY(list->append_file(path));
        list->insert_comment(1, QStringLiteral("ours"));
        const QByteArray ours = "# as read\n# ours\n";
        // The other instance saves the same size, so that only the content tells.
        write_fixture(path, "# theirs!\n");
        const QByteArray theirs = file_bytes(path);

        Dialog_driver driver(other);
        driver.changed_answer = Dialog_driver::Changed_answer(answer);
        QCOMPARE(list->save_file(path), saved);
        QCOMPARE(driver.changed_questions.size(), 1);
        QVERIFY(driver.changed_questions.first().contains(QStringLiteral("night.lst")));
        QCOMPARE(file_bytes(path), ours_in_file ? ours : theirs);
        QCOMPARE(QFile::exists(other) && file_bytes(other) == ours, ours_in_other);
        QCOMPARE(ZEB_test_probe::file_name(*list), ours_in_other ? other : path);
    }

    void a_file_saved_here_is_saved_again_without_asking()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        fill_rows();
        Dialog_driver driver;
        QVERIFY(list->save_file(path));
        list->insert_comment(0, QStringLiteral("more"));
        QVERIFY(list->save_file(path));
        QCOMPARE(driver.changed_questions, QStringList());
        QCOMPARE(file_bytes(path), "# more\n" + some_rows_bytes());
    }

    // In place (a hard link; as unprivileged user also a folder they may not write), a write
    // that fails midway puts the old bytes back and says so; the list stays unsaved.
    void a_failed_write_in_place_puts_the_old_bytes_back_data()
    {
        QTest::addColumn<bool>("hard_link");
        QTest::newRow("hard link") << true;
        QTest::newRow("folder the user may not write") << false;
    }

    void a_failed_write_in_place_puts_the_old_bytes_back()
    {
        QFETCH(bool, hard_link);
        if (!hard_link && geteuid() == 0)
            QSKIP("root writes into any folder; the unprivileged run checks this");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        QByteArray old_bytes;
        for (int i = 0; i < 40; ++i)
            old_bytes += QByteArray("# the old list, line ") + QByteArray::number(i) + '\n';
        write_fixture(path, old_bytes);
        if (hard_link)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                         QFile::encodeName(dir.filePath(QStringLiteral("link.lst"))).constData()),
                0);
        for (int i = 0; i < 500; ++i)
            list->insert_comment(i, QStringLiteral("new line %1").arg(i));
        if (!hard_link)
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);

        std::signal(SIGXFSZ, SIG_DFL);
        rlimit saved_limit;
        getrlimit(RLIMIT_FSIZE, &saved_limit);
        rlimit limit = saved_limit;
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        Dialog_driver driver;
        const bool saved = list->save_file(path);
        setrlimit(RLIMIT_FSIZE, &saved_limit);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!saved);
        QCOMPARE(file_bytes(path), old_bytes);
        QTRY_COMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages.first().endsWith(
                     QStringLiteral("\nThe file's old content was put back.")),
            qPrintable(driver.messages.first()));
        QVERIFY(list->is_modified());
    }
};

QTEST_MAIN(TestListFileSafety)
#include "test_list_file_safety.moc"
