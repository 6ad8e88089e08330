// What the link must never give away or let slip: the desktop's proxy is not used, a password
// typed as the host goes nowhere, the password has one form in every request, the silence
// time-out is what the manual says, and one huge reply line costs no more than a sane one.
#include "tests/common/output_capture.h"
#include "tests/telescope/link_fixture.h"

#include <QScopeGuard>
#include <QUrlQuery>

class TestLinkSecrets : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        qunsetenv("ZEB_PROXY");
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("all_proxy");
        qunsetenv("no_proxy");
        qunsetenv("ZEB_PASSWORD");
    }
    void cleanup() { init(); }

    void the_desktop_proxy_is_not_used_data();
    void the_desktop_proxy_is_not_used();
    void a_proxy_only_when_configured();
    void a_password_typed_as_the_host_goes_nowhere_data();
    void a_password_typed_as_the_host_goes_nowhere();
    void one_password_form_for_every_request();
    void silence_is_cut_where_the_manual_says_data();
    void silence_is_cut_where_the_manual_says();
    void a_huge_first_line_is_cut();
};

void TestLinkSecrets::the_desktop_proxy_is_not_used_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::newRow("http_proxy") << QByteArray("http_proxy");
    QTest::newRow("HTTP_PROXY") << QByteArray("HTTP_PROXY");
    QTest::newRow("all_proxy") << QByteArray("all_proxy");
}

void TestLinkSecrets::the_desktop_proxy_is_not_used()
{
    QFETCH(QByteArray, variable);
    Fake_tcs proxy;
    QVERIFY(proxy.start());
    qputenv(variable.constData(), "http://" + proxy.host().toLatin1());
    Link link;
    ZEB_test_probe::link(link.win()).set_password(QStringLiteral("s3cret"));
    // Not a loopback name: the toolkit would send such a host's requests to the desktop's proxy
    // without looking the name up. Direct, the name is not found (".invalid" never resolves).
    link.choose_host(QStringLiteral("zeb-tcs.invalid"));
    ZEB_test_probe::link(link.win()).get_timer()->start(3600 * 1000);
    ZEB_test_probe::link(link.win()).poll();
    QVERIFY(link.wait_settled(20000));
    QCOMPARE(proxy.requests().size(), 0);
}

void TestLinkSecrets::a_proxy_only_when_configured()
{
    Fake_tcs proxy;
    QVERIFY(proxy.start());
    qputenv("ZEB_PROXY", proxy.host().toLatin1());
    Link link;
    link.connect_quietly();
    ZEB_test_probe::link(link.win()).poll();
    QTRY_VERIFY(!proxy.requests().isEmpty());
    QCOMPARE(link.tcs.count(get_path), 0);
    // A proxy is asked for the whole URL.
    QVERIFY2(proxy.requests().first().head.startsWith("GET http://" + link.tcs.host().toLatin1()),
        proxy.requests().first().head.constData());
    QVERIFY(link.wait_settled());
}

void TestLinkSecrets::a_password_typed_as_the_host_goes_nowhere_data()
{
    QTest::addColumn<bool>("configured");
    QTest::newRow("the configured password") << true;
    QTest::newRow("the entered password") << false;
}

void TestLinkSecrets::a_password_typed_as_the_host_goes_nowhere()
{
    QFETCH(bool, configured);
    const QString secret = QStringLiteral("zeb-tcs-secret.example");
    if (configured)
        qputenv("ZEB_PASSWORD", secret.toUtf8());
    Output_capture out;
    Link link;
    ZEB_Obj_List &w = link.win();
    if (!configured) {
        edit(w, "zeb_passwd_edt")->setText(secret);
        button(w, "zeb_passwd_set_btn")->click();
    }
    QStringList shown;
    connect(w.statusBar(), &QStatusBar::messageChanged,
        [&shown](const QString &text) { shown << text; });
    link.choose_host(QStringLiteral(" ") + secret);
    QCOMPARE(status_text(w), QStringLiteral("The web-host text is the password: not used"));
    QVERIFY(ZEB_test_probe::link(w).web_host().isEmpty());
    QVERIFY(!ZEB_test_probe::link(w).host_chosen());
    QVERIFY(edit(w, "zeb_host_edt")->text().isEmpty());
    QVERIFY(!ZEB_test_probe::link(w).get_timer()->isActive());
    ZEB_test_probe::link(w).poll();
    QVERIFY(!(ZEB_test_probe::link(w).get_reply()
        || ZEB_test_probe::link(w)
               .send_reply())); // nothing asked of any host, so nothing looked up
    QVERIFY(link.boxes.seen.isEmpty());
    for (const QString &text : qAsConst(shown) + QStringList { w.windowTitle() })
        QVERIFY2(!text.contains(secret), qPrintable(text));
    QVERIFY(!out.err().contains(secret.toUtf8()));
    QVERIFY(!out.out().contains(secret.toUtf8()));
}

// Blanks in the password: every request carries the password in the one form the field gives
// (simplified), the configured one included, so the level never changes behind the observer's
// back after the first command.
void TestLinkSecrets::one_password_form_for_every_request()
{
    qputenv("ZEB_PASSWORD", "  pass   word ");
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    QVERIFY(link.poll_answered(good_state("Tracking")));
    edit(w, "zeb_ra_edt")->setText(QStringLiteral("05:34:31.9"));
    edit(w, "zeb_decl_edt")->setText(QStringLiteral("+22:00:52"));
    link.tcs.answer(send_path, Fake_tcs::ok("Object accepted\n"));
    button(w, "zeb_send_btn")->click();
    QVERIFY(link.wait_send_idle());
    QVERIFY(link.poll_answered(good_state("Tracking")));

    const auto pass_of = [](const Fake_tcs::Request &r) {
        return QUrlQuery(QString::fromLatin1(r.query))
            .queryItemValue(QStringLiteral("Pass"), QUrl::FullyDecoded);
    };
    QList<Fake_tcs::Request> all = link.tcs.requests(get_path);
    all += link.tcs.requests(send_path);
    QCOMPARE(all.size(), 3);
    for (const Fake_tcs::Request &r : qAsConst(all))
        QCOMPARE(pass_of(r), QStringLiteral("pass word"));
}

void TestLinkSecrets::silence_is_cut_where_the_manual_says_data()
{
    QTest::addColumn<int>("timeout_ms");
    QTest::addColumn<int>("answer_after_ms");
    QTest::addColumn<bool>("answered");
    // The manual's 10 s: a reply after 9.8 s of silence is still taken.
    QTest::newRow("9.8 s of the manual's 10 s") << 0 << 9800 << true;
    QTest::newRow("2.2 s of 2 s") << 2000 << 2200 << false;
}

void TestLinkSecrets::silence_is_cut_where_the_manual_says()
{
    QFETCH(int, timeout_ms);
    QFETCH(int, answer_after_ms);
    QFETCH(bool, answered);
    Link link;
    ZEB_Obj_List &w = link.win();
    if (timeout_ms > 0)
        ZEB_test_probe::link(w).set_transfer_timeout(timeout_ms);
    QCOMPARE(ZEB_test_probe::link(w).transfer_timeout() >= 10000, timeout_ms == 0);
    link.connect_quietly();
    link.tcs.answer_once(
        get_path, Fake_tcs::delayed(Fake_tcs::ok(good_state("Tracking")), answer_after_ms));
    ZEB_test_probe::link(w).poll();
    QVERIFY(link.wait_state_idle(answer_after_ms + 5000));
    QCOMPARE(ZEB_test_probe::link(w).state().tel_mode,
        answered ? QStringLiteral("Tracking") : QStringLiteral("Unknown"));
    QTRY_COMPARE(link.boxes.seen.size(), answered ? 0 : 1);
    if (!answered)
        QVERIFY(link.boxes.seen.first().text.startsWith(QStringLiteral("Request timed out: ")));
}

// A first line of nearly a mebibyte (the most a reply may have) on every poll: what is shown of it
// is cut, so that checking it for the password and laying it out in the status bar cost no more
// than for a sane line.
void TestLinkSecrets::a_huge_first_line_is_cut()
{
    Link link;
    ZEB_Obj_List &w = link.win();
    link.connect_quietly();
    // Not a good state, so that the first line is shown and logged.
    Output_capture out;
    QVERIFY(link.poll_answered(QByteArray(1024 * 1024 - 1024, 'x') + "\nLevel=4\nState=Err\n"));
    QVERIFY2(status_text(w).size() <= 4096, qPrintable(QString::number(status_text(w).size())));
    QVERIFY(status_text(w).startsWith(QStringLiteral("xxxx")));
    QVERIFY2(out.out().size() < 8192, qPrintable(QString::number(out.out().size())));
}

QTEST_MAIN(TestLinkSecrets)
#include "test_link_secrets.moc"
