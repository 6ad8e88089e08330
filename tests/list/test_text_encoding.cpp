// The encodings of list files, read and written alike whichever Qt the program is built with:
// the same bytes give the same text and the same verdict on Qt 5's codecs and Qt 6's converters.
#include "list/text_encoding.h"

#include <QtTest>

Q_DECLARE_METATYPE(Text_encoding)

class Test_text_encoding : public QObject
{
    Q_OBJECT

private slots:
    void mark_names_the_encoding_data();
    void mark_names_the_encoding();
    void decoding_data();
    void decoding();
    void a_mark_inside_is_kept_when_asked();
    void encoding_writes_no_mark_data();
    void encoding_writes_no_mark();
    void names_data();
    void names();
};

void Test_text_encoding::mark_names_the_encoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Text_encoding>("expected");
    QTest::newRow("none") << QByteArray("# M31\n") << Text_encoding::locale;
    QTest::newRow("empty") << QByteArray() << Text_encoding::locale;
    QTest::newRow("UTF-8") << QByteArray("\xef\xbb\xbf# M31") << Text_encoding::utf8;
    QTest::newRow("UTF-16LE") << QByteArray("\xff\xfe#\0", 4) << Text_encoding::utf16le;
    QTest::newRow("UTF-16BE") << QByteArray("\xfe\xff\0#", 4) << Text_encoding::utf16be;
    QTest::newRow("UTF-32LE") << QByteArray("\xff\xfe\0\0#\0\0\0", 8) << Text_encoding::utf32le;
    QTest::newRow("UTF-32BE") << QByteArray("\0\0\xfe\xff\0\0\0#", 8) << Text_encoding::utf32be;
    // Half a UTF-8 mark is no mark.
    QTest::newRow("cut UTF-8 mark") << QByteArray("\xef\xbb") << Text_encoding::locale;
}

void Test_text_encoding::mark_names_the_encoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Text_encoding, expected);
    QCOMPARE(encoding_by_mark(bytes, Text_encoding::locale), expected);
}

void Test_text_encoding::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Text_encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ASCII") << QByteArray("# M31") << Text_encoding::utf8 << QStringLiteral("# M31")
                           << true;
    QTest::newRow("Cyrillic") << QByteArray("# \xd0\x9a\xd1\x80\xd0\xb0\xd0\xb1")
                              << Text_encoding::utf8 << QStringLiteral("# \u041a\u0440\u0430\u0431")
                              << true;
    QTest::newRow("mark dropped") << QByteArray("\xef\xbb\xbf# M31") << Text_encoding::utf8
                                  << QStringLiteral("# M31") << true;
    QTest::newRow("Latin-1 byte") << QByteArray("# 5\xb0") << Text_encoding::utf8
                                  << QStringLiteral("# 5\ufffd") << false;
    // A character cut off at the end of the bytes is not waited for: the text is not valid.
    QTest::newRow("cut at the end")
        << QByteArray("# \xd0") << Text_encoding::utf8 << QStringLiteral("# \ufffd") << false;
    QTest::newRow("UTF-16LE") << QByteArray("\xff\xfe#\0 \0\x1a\x04", 8) << Text_encoding::utf16le
                              << QStringLiteral("# \u041a") << true;
    QTest::newRow("UTF-16BE") << QByteArray("\xfe\xff\0#\0 \x04\x1a", 8) << Text_encoding::utf16be
                              << QStringLiteral("# \u041a") << true;
    QTest::newRow("UTF-32LE") << QByteArray("\xff\xfe\0\0#\0\0\0", 8) << Text_encoding::utf32le
                              << QStringLiteral("#") << true;
    QTest::newRow("UTF-32BE") << QByteArray("\0\0\xfe\xff\0\0\0#", 8) << Text_encoding::utf32be
                              << QStringLiteral("#") << true;
}

void Test_text_encoding::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Text_encoding, encoding);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const Decoded_text decoded = decode_text(bytes, encoding);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.valid, valid);
}

// A piece from the middle of a file: what looks like a mark there is a character of the line.
void Test_text_encoding::a_mark_inside_is_kept_when_asked()
{
    const QByteArray line("\xef\xbb\xbf# M31");
    const Decoded_text kept = decode_text(line.constData(), line.size(), Text_encoding::utf8, true);
    QCOMPARE(kept.text, QStringLiteral("\ufeff# M31"));
    QVERIFY(kept.valid);
}

void Test_text_encoding::encoding_writes_no_mark_data()
{
    QTest::addColumn<Text_encoding>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << Text_encoding::utf8 << QByteArray("\xd0\x9a#");
    QTest::newRow("UTF-16LE") << Text_encoding::utf16le << QByteArray("\x1a\x04#\0", 4);
    QTest::newRow("UTF-16BE") << Text_encoding::utf16be << QByteArray("\x04\x1a\0#", 4);
    QTest::newRow("UTF-32LE") << Text_encoding::utf32le << QByteArray("\x1a\x04\0\0#\0\0\0", 8);
    QTest::newRow("UTF-32BE") << Text_encoding::utf32be << QByteArray("\0\0\x04\x1a\0\0\0#", 8);
}

void Test_text_encoding::encoding_writes_no_mark()
{
    QFETCH(Text_encoding, encoding);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encode_text(QStringLiteral("\u041a#"), encoding), bytes);
}

void Test_text_encoding::names_data()
{
    QTest::addColumn<Text_encoding>("encoding");
    QTest::addColumn<QString>("name");
    QTest::newRow("UTF-8") << Text_encoding::utf8 << QStringLiteral("UTF-8");
    QTest::newRow("UTF-16LE") << Text_encoding::utf16le << QStringLiteral("UTF-16LE");
    QTest::newRow("UTF-16BE") << Text_encoding::utf16be << QStringLiteral("UTF-16BE");
    QTest::newRow("UTF-32LE") << Text_encoding::utf32le << QStringLiteral("UTF-32LE");
    QTest::newRow("UTF-32BE") << Text_encoding::utf32be << QStringLiteral("UTF-32BE");
}

// The import's note says "read as UTF-16LE (byte-order mark)" with either Qt.
void Test_text_encoding::names()
{
    QFETCH(Text_encoding, encoding);
    QFETCH(QString, name);
    QCOMPARE(encoding_name(encoding), name);
}

QTEST_GUILESS_MAIN(Test_text_encoding)
#include "test_text_encoding.moc"
