// The Russian catalogue: what the build compiled, that it matches the texts of the code, and
// the copy compiled into the executable.
#include "tests/common/test_files.h"

#include <QtTest>

#include <QFile>
#include <QProcess>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished" or "obsolete" when not done
};

struct Catalogue
{
    QString language;
    QList<Message> messages;
    QString error;
};

Catalogue read_ts(const QString &path)
{
    Catalogue cat;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cat.error = "cannot open " + path;
        return cat;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            cat.messages << message;
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("TS"))
            cat.language = xml.attributes().value("language").toString();
        else if (name == QLatin1String("name"))
            context = xml.readElementText();
        else if (name == QLatin1String("message"))
            message = Message { context, {}, {}, {} };
        else if (name == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value("type").toString();
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (xml.hasError())
        cat.error = path + ": " + xml.errorString();
    return cat;
}

QSet<QString> keys(const Catalogue &cat)
{
    QSet<QString> all;
    for (const Message &m : cat.messages)
        all << m.context + " | " + m.source;
    return all;
}

QString run(const QString &program, const QStringList &args, const QString &dir = {})
{
    QProcess process;
    if (!dir.isEmpty())
        process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return program + " failed: " + QString::fromLocal8Bit(process.readAll());
    return {};
}

QString compiled_path()
{
    return QCoreApplication::applicationDirPath() + "/zeb_obj_list_ru_RU.qm";
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compiled_counts_data();
    void compiled_counts();
    void source_is_finished();
    void in_step_with_the_code();
    void resource_is_compiled_in();
    void executable_carries_it_uncompressed();

private:
    QTemporaryDir work;
    Catalogue compiled;
};

void TestCatalogue::initTestCase()
{
    const QString listed = work.filePath("compiled.ts");
    const QString failure = run(ZEB_LCONVERT, { "-i", compiled_path(), "-of", "ts", "-o", listed });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    compiled = read_ts(listed);
    QVERIFY2(compiled.error.isEmpty(), qPrintable(compiled.error));
}

void TestCatalogue::compiled_counts_data()
{
    // Every window's texts, as many in the compiled catalogue as in its source: lrelease drops a
    // message it cannot compile (a numerus form missing, a broken entity) without failing the
    // build. That the source holds every text of the code is in_step_with_the_code's check.
    QTest::addColumn<QString>("context");
    for (const char *context : { "ZEB_Obj_List", "ZEB_about", "ZEB_help", "ZEB_list", "ZEB_sky",
             "ZEB_box", "ZEB_plan", "ZEB_import", "ZEB_import_report", "ZEB_log", "ZEB_watch" })
        QTest::newRow(context) << QString::fromLatin1(context);
    QTest::newRow("all") << QString();
}

void TestCatalogue::compiled_counts()
{
    QFETCH(QString, context);
    const Catalogue source = read_ts(ZEB_SOURCE_DIR "/i18n/zeb_obj_list_ru_RU.ts");
    QVERIFY2(source.error.isEmpty(), qPrintable(source.error));
    const auto count = [&context](const Catalogue &cat) {
        int found = 0;
        for (const Message &m : cat.messages) {
            if (context.isNull() || m.context == context)
                ++found;
        }
        return found;
    };
    QVERIFY(count(source) > 0);
    QCOMPARE(count(compiled), count(source));
    QCOMPARE(compiled.language, QStringLiteral("ru_RU"));
}

// Unfinished translations would be compiled in all the same; only the source tells them apart.
void TestCatalogue::source_is_finished()
{
    const Catalogue source = read_ts(ZEB_SOURCE_DIR "/i18n/zeb_obj_list_ru_RU.ts");
    QVERIFY2(source.error.isEmpty(), qPrintable(source.error));
    QCOMPARE(source.language, QStringLiteral("ru_RU"));
    QStringList not_done;
    for (const Message &m : source.messages) {
        if (!m.type.isEmpty() || m.translation.isEmpty())
            not_done << m.context + " | " + m.source;
    }
    QCOMPARE(not_done, QStringList());
    QCOMPARE(keys(source), keys(compiled));
}

void TestCatalogue::in_step_with_the_code()
{
    const QString scanned = work.filePath("scanned.ts");
    QStringList args = QString(ZEB_TR_DIRS).split(',');
    args << "-locations"
         << "none"
         << "-no-obsolete"
         << "-ts" << scanned;
    const QString failure = run(ZEB_LUPDATE, args, ZEB_SOURCE_DIR);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const Catalogue code = read_ts(scanned);
    QVERIFY2(code.error.isEmpty(), qPrintable(code.error));

    QStringList untranslated = (keys(code) - keys(compiled)).values();
    QStringList unused = (keys(compiled) - keys(code)).values();
    untranslated.sort();
    unused.sort();
    QCOMPARE(untranslated, QStringList());
    QCOMPARE(unused, QStringList());
}

void TestCatalogue::resource_is_compiled_in()
{
    QResource resource(":/i18n/zeb_obj_list_ru_RU.qm");
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    const QByteArray data(reinterpret_cast<const char *>(resource.data()), int(resource.size()));
    QCOMPARE(data, file_bytes(compiled_path()));

    QTranslator translator;
    QVERIFY(translator.load(resource.data(), int(resource.size())));
    QCOMPARE(translator.language(), QStringLiteral("ru_RU"));
    QCOMPARE(translator.translate("ZEB_sky", "ZEB Sky"), QStringLiteral("Небо ZEB"));
}

void TestCatalogue::executable_carries_it_uncompressed()
{
    const QByteArray qm = file_bytes(compiled_path());
    QVERIFY(!qm.isEmpty());
    QVERIFY(file_bytes(ZEB_APP_EXE).contains(qm));
}

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
