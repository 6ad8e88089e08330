// List files under hostile conditions: folders the user may not write, files of other owners,
// hard links, FIFOs and devices, a file-size limit, read errors and bytes the locale cannot read.
// Some of these need a user without root and some need root: the suite runs twice, once as is
// and once as an unprivileged user (tests/list/CMakeLists.txt), and each test skips where the
// user it runs as cannot show what it checks.
#include "list/lst_format.h"
#include "list/zeb_list.h"
#include "tests/common/test_probe.h"
#include "tests/list/list_test_helpers.h"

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

    void read_error_partway_keeps_the_lines_but_not_the_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        Failing_device device(some_rows_bytes());
        const ZEB_lst_read read = read_lst_device(device);
        QCOMPARE(read.error, ZEB_lst_error::read_failed);
        QCOMPARE(read.reason, QStringLiteral("Input/output error"));
        QCOMPARE(read.lines, some_rows());

        QSignalSpy said(list, &ZEB_list::status_message);
        QVERIFY(!list->append_read(read, path));
        QCOMPARE(rows->count(), some_rows().size());
        QCOMPARE(records.size(), some_rows().size());
        QVERIFY(!records.at(1)->empty);
        QVERIFY(ZEB_test_probe::file_name(*list).isNull());
        QCOMPARE(said.count(), 1);
        QCOMPARE(
            said.at(0).at(0).toString(), QStringLiteral("night.lst: read only in part, 4 lines"));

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
        QTest::newRow("Latin-1") << QByteArray(
            "# Caf\xe9 at 5\xb0\n 01 02 03 : +04 05 06 # M\xfc\n")
                                 << QStringLiteral("# Caf\u00e9 at 5\u00b0");
        QTest::newRow("UTF-8") << QByteArray("# Caf\xc3\xa9\n 01 02 03 : +04 05 06 # M\xc3\xbc\n")
                               << QStringLiteral("# Caf\u00e9");
    }

    void bytes_the_locale_cannot_read_keep_their_characters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, first_row);
        if (QTextCodec::codecForLocale()->mibEnum() != 106)
            QSKIP("needs a UTF-8 locale");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("night.lst"));
        const QString copy = dir.filePath(QStringLiteral("copy.lst"));
        write_fixture(path, bytes);
        QVERIFY(list->append_file(path));
        QCOMPARE(rows->count(), 2);
        QCOMPARE(rows->item(0)->text(), first_row);
        Dialog_driver driver;
        QVERIFY(list->save_file(copy));
        const QByteArray saved = file_bytes(copy);
        QVERIFY2(!saved.contains("\xef\xbf\xbd"), saved.constData());
        QCOMPARE(QString::fromUtf8(saved).split(QLatin1Char('\n')).first(), first_row);
    }
};

QTEST_MAIN(TestListFileSafety)
#include "test_list_file_safety.moc"
