#pragma once

#include <QByteArray>
#include <QString>

// The key under which the catalogue files a name, so that the spellings observers use meet:
// case and blanks do not count, nor does a leading zero of a number ("M 051" is "m51"); the
// Greek letters of Bayer names are written in the three-letter abbreviations in every spelling
// ("α", "alpha", "alp", the Symbol-font "$a" all become "alf"), and a constellation's genitive
// becomes its abbreviation ("Alpha Lyrae" is "alflyr", as "alf Lyr" is). "Messier", "Melotte",
// "Caldwell" and "Barnard" become "m", "mel", "c" and "b". Two numbers that a blank or a sign
// separates keep a '-' between them ("ESO 56-115"). Letters outside ASCII lose their accents;
// other scripts stay as they are, folded to one case.
//
// The generator of the catalogue files every name through the same function, so that the two
// can never disagree.

// The longest key; a longer text is no name of the catalogue.
constexpr int name_key_capacity = 96;

// Writes the key of text into buf (room for name_key_capacity bytes) and returns its length: 0
// when the text holds no letter or digit, -1 when it is too long to be a name.
int name_key(const QChar *text, int size, char *buf);

// The same as a byte array (empty for no name).
QByteArray name_key(const QString &text);
