#include "app/settings.h"

#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void environment_overrides_the_build()
    {
        qputenv("ZEB_WEB_HOSTS", " alpha:8080 ;beta;;gamma");
        qputenv("ZEB_PASSWORD", "xyz");
        QCOMPARE(default_web_hosts(),
            QStringList(
                { QStringLiteral("alpha:8080"), QStringLiteral("beta"), QStringLiteral("gamma") }));
        QCOMPARE(default_password(), QStringLiteral("xyz"));
    }

    void build_hosts_when_the_environment_is_unset()
    {
        qunsetenv("ZEB_WEB_HOSTS");
        qunsetenv("ZEB_PASSWORD");
        const QStringList hosts = default_web_hosts();
        QCOMPARE(hosts.size(), 3);
        QVERIFY(!hosts.contains(QStringLiteral("alpha:8080")));
        QVERIFY(default_password().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSettings)
#include "test_settings.moc"
