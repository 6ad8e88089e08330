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
// other scripts stay as they are, folded to one case (Russian ё as е). Apostrophes do not count
// ("Barnards Star"); "Cr" and "Collinder" become "cl", as OpenNGC writes Collinder's numbers.
//
// Case counts where it tells stars apart: a single Latin letter before a constellation ("r Eri"
// is not "R Eri") and a variable star's two capitals ("MU Cas" is not "mu Cas", μ Cas) keep
// their case in the key; a text that finds a name only when this case is ignored finds it
// under fold_key_case() of its key, which the catalogue files as candidates, never as the
// object. KStars' "the" for theta is "tet" before a constellation.
//
// The generator of the catalogue files every name through the same function, so that the two
// can never disagree.

// The 88 constellations' abbreviations as the IAU writes them; a key holds them in small letters.
constexpr int iau_constellation_count = 88;
extern const char *const iau_constellations[iau_constellation_count];

// The longest key; a longer text is no name of the catalogue.
constexpr int name_key_capacity = 96;

// Writes the key of text into buf (room for name_key_capacity bytes) and returns its length: 0
// when the text holds no letter or digit, -1 when it is too long to be a name.
int name_key(const QChar *text, int size, char *buf);

// The same; case_kept tells whether the key kept a letter's case.
int name_key(const QChar *text, int size, char *buf, bool *case_kept);

// The same as a byte array (empty for no name).
QByteArray name_key(const QString &text);

// Where a key whose case was kept files its case-blind candidates: a prefix no name can have,
// then the key in small letters.
QByteArray fold_key_case(const QByteArray &key);
