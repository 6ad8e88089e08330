#pragma once

#include <QByteArray>
#include <QString>

// The encodings a list file may come in, decoded and encoded the same way whichever Qt the
// program is built with. The toolkit's own converters do the work: QTextCodec on Qt 5,
// QStringDecoder and QStringEncoder on Qt 6, which knows no other codecs without its
// compatibility module. The files observers keep are UTF-8, a byte-order-marked UTF-16 or
// UTF-32 file now and then, and lines of an older editor's Latin-1 that are taken byte for byte;
// all of these both toolkits read alike, so no compatibility module is needed.
enum class Text_encoding {
    // The system locale's: whatever the locale names on Qt 5, always UTF-8 on Qt 6 on Linux.
    locale,
    utf8,
    utf16le,
    utf16be,
    utf32le,
    utf32be,
};

// The Unicode encoding that the byte-order mark at the start of bytes names, or `otherwise`
// when they start with none.
Text_encoding encoding_by_mark(const QByteArray &bytes, Text_encoding otherwise);

// The name the toolkit gives the encoding ("UTF-8", "UTF-16LE", ...).
QString encoding_name(Text_encoding encoding);

bool locale_encoding_is_utf8();

struct Decoded_text
{
    QString text;
    bool valid = true; // every byte read as part of a character, none cut off at the end
};

// Decodes size bytes at data. A byte-order mark at the start is dropped unless keep_mark is
// set, which is for a piece in the middle of a file, where U+FEFF is a character like another.
// A sequence the encoding cannot read comes out as U+FFFD and makes the result not valid.
Decoded_text decode_text(
    const char *data, int size, Text_encoding encoding, bool keep_mark = false);
Decoded_text decode_text(const QByteArray &bytes, Text_encoding encoding);

// Encodes text without a byte-order mark.
QByteArray encode_text(const QString &text, Text_encoding encoding);
