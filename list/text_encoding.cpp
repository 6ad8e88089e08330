#include "list/text_encoding.h"

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

Text_encoding encoding_by_mark(const QByteArray &bytes, Text_encoding otherwise)
{
    // UTF-32LE before UTF-16LE: its mark starts with that of UTF-16LE.
    if (bytes.startsWith(QByteArray("\xff\xfe\x00\x00", 4)))
        return Text_encoding::utf32le;
    if (bytes.startsWith(QByteArray("\x00\x00\xfe\xff", 4)))
        return Text_encoding::utf32be;
    if (bytes.startsWith("\xff\xfe"))
        return Text_encoding::utf16le;
    if (bytes.startsWith("\xfe\xff"))
        return Text_encoding::utf16be;
    if (bytes.startsWith("\xef\xbb\xbf"))
        return Text_encoding::utf8;
    return otherwise;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)

namespace {

QTextCodec *codec_of(Text_encoding encoding)
{
    switch (encoding) {
    case Text_encoding::locale:
        return QTextCodec::codecForLocale();
    case Text_encoding::utf8:
        return QTextCodec::codecForMib(106);
    case Text_encoding::utf16le:
        return QTextCodec::codecForName("UTF-16LE");
    case Text_encoding::utf16be:
        return QTextCodec::codecForName("UTF-16BE");
    case Text_encoding::utf32le:
        return QTextCodec::codecForName("UTF-32LE");
    case Text_encoding::utf32be:
        return QTextCodec::codecForName("UTF-32BE");
    }
    return QTextCodec::codecForMib(106);
}

} // namespace

QString encoding_name(Text_encoding encoding)
{
    return QString::fromLatin1(codec_of(encoding)->name());
}

bool locale_encoding_is_utf8()
{
    return QTextCodec::codecForLocale()->mibEnum() == 106;
}

Decoded_text decode_text(const char *data, int size, Text_encoding encoding, bool keep_mark)
{
    QTextCodec::ConverterState state(
        keep_mark ? QTextCodec::IgnoreHeader : QTextCodec::DefaultConversion);
    Decoded_text decoded;
    decoded.text = codec_of(encoding)->toUnicode(data, size, &state);
    // A character cut off at the end is kept back for more bytes; there are none, so it comes
    // out as Qt 6 gives it, a replacement character.
    if (state.remainingChars > 0)
        decoded.text += QChar(QChar::ReplacementCharacter);
    decoded.valid = state.invalidChars == 0 && state.remainingChars == 0;
    return decoded;
}

QByteArray encode_text(const QString &text, Text_encoding encoding)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return codec_of(encoding)->fromUnicode(text.constData(), text.size(), &state);
}

#else

namespace {

// Qt 6 takes the locale's encoding on Linux to be UTF-8, whatever the locale says.
QStringConverter::Encoding converter_of(Text_encoding encoding)
{
    switch (encoding) {
    case Text_encoding::locale:
    case Text_encoding::utf8:
        return QStringConverter::Utf8;
    case Text_encoding::utf16le:
        return QStringConverter::Utf16LE;
    case Text_encoding::utf16be:
        return QStringConverter::Utf16BE;
    case Text_encoding::utf32le:
        return QStringConverter::Utf32LE;
    case Text_encoding::utf32be:
        return QStringConverter::Utf32BE;
    }
    return QStringConverter::Utf8;
}

} // namespace

QString encoding_name(Text_encoding encoding)
{
    return QString::fromLatin1(QStringConverter::nameForEncoding(converter_of(encoding)));
}

bool locale_encoding_is_utf8()
{
    return true;
}

Decoded_text decode_text(const char *data, int size, Text_encoding encoding, bool keep_mark)
{
    // Stateless: a sequence cut off at the end is an error, not something to wait for.
    QStringDecoder decoder(converter_of(encoding),
        keep_mark ? QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom
                  : QStringConverter::Flag::Stateless);
    Decoded_text decoded;
    decoded.text = decoder.decode(QByteArrayView(data, size));
    decoded.valid = !decoder.hasError();
    return decoded;
}

QByteArray encode_text(const QString &text, Text_encoding encoding)
{
    QStringEncoder encoder(converter_of(encoding), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

#endif

Decoded_text decode_text(const QByteArray &bytes, Text_encoding encoding)
{
    return decode_text(bytes.constData(), bytes.size(), encoding);
}
