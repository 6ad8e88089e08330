// Finding objects by name in the compiled-in catalogue: the spellings observers use, with the
// coordinates of the source rows; the misspellings that must find nothing; duplicates,
// non-existent entries, shared names; stars carried by their proper motion.
#include "catalogue/catalogue.h"
#include "catalogue/name_key.h"
#include "objects/site.h"
#include "objects/solar_system.h"
#include "objects/zeb_object.h"

#include <QtTest>

#include <cmath>

namespace {

// The catalogue's own instant: the stars stand where the sources put them.
QDateTime j2000()
{
    return QDateTime(QDate(2000, 1, 1), QTime(11, 58, 56), Qt::UTC);
}

double separation_arcsec(
    const QString &ra1, const QString &dec1, const QString &ra2, const QString &dec2)
{
    const double r = M_PI / 648000;
    const double a1 = ra_from_text(ra1) * 15 * r, d1 = dec_from_text(dec1) * r;
    const double a2 = ra_from_text(ra2) * 15 * r, d2 = dec_from_text(dec2) * r;
    const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
    return std::acos(std::min(1.0, c)) / r;
}

} // namespace

class Test_catalogue_lookup : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void names_data();
    void names();
    void misspellings_data();
    void misspellings();
    void duplicates_data();
    void duplicates();
    void non_existent_data();
    void non_existent();
    void ambiguous();
    void bare_bayer_data();
    void bare_bayer();
    void shared_by_a_system_data();
    void shared_by_a_system();
    void letter_case_data();
    void letter_case();
    void commonly_meant_data();
    void commonly_meant();
    void corrections_data();
    void corrections();
    void more_names_data();
    void more_names();
    void all_caldwell();
    void nearby_stars_data();
    void nearby_stars();
    void fast_star();
    void slow_star();
    void found_text();
    void candidates_data();
    void candidates();
    void candidates_stop_at_ten();
    void bodies_data();
    void bodies();
    void bodies_first_among_candidates();
    void table_in_memory();
    void manuals_describe_it_data();
    void manuals_describe_it();
};

void Test_catalogue_lookup::keys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("case and blanks") << "  Ngc   5194 " << QByteArray("ngc5194");
    QTest::newRow("leading zeros") << "M 051" << QByteArray("m51");
    QTest::newRow("zero alone") << "NGC 000" << QByteArray("ngc0");
    QTest::newRow("Messier") << "Messier 51" << QByteArray("m51");
    QTest::newRow("Greek letter") << "α Lyr" << QByteArray("alflyr");
    QTest::newRow("capital Greek") << "Α Lyr" << QByteArray("alflyr");
    QTest::newRow("Greek name") << "alpha Lyr" << QByteArray("alflyr");
    QTest::newRow("alp") << "alp Lyr" << QByteArray("alflyr");
    QTest::newRow("genitive") << "Alpha Lyrae" << QByteArray("alflyr");
    QTest::newRow("two-word genitive") << "Alpha Ursae Majoris" << QByteArray("alfuma");
    QTest::newRow("head alone") << "Leonis" << QByteArray("leo");
    QTest::newRow("Symbol font") << "$q1 Ori" << QByteArray("tet1ori");
    QTest::newRow("superscript index") << "θ¹ Ori" << QByteArray("tet1ori");
    QTest::newRow("two numbers") << "ESO 056-115" << QByteArray("eso56-115");
    QTest::newRow("number and letter") << "NGC 6027 A" << QByteArray("ngc6027a");
    QTest::newRow("accent") << "Boötes" << QByteArray("bootes");
    QTest::newRow("only signs") << " - + " << QByteArray();
}

void Test_catalogue_lookup::keys()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, key);
    QCOMPARE(name_key(text), key);
}

void Test_catalogue_lookup::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("designation");

    // NGC.csv: NGC5194;G;13:29:52.71;+47:11:42.6;CVn;…;051;…;Whirlpool Galaxy
    for (const char *n : { "M51", "M 51", "m51", "M 051", "Messier 51", "NGC 5194", "NGC5194",
             "ngc 5194", "Whirlpool Galaxy", "whirlpool galaxy", "Whirlpool" })
        QTest::newRow(n) << n << "13:29:52.71"
                         << "+47:11:42.6"
                         << "NGC 5194";
    // NGC0224;G;00:42:44.35;+41:16:08.6;And;…;031;…;Andromeda Galaxy
    for (const char *n : { "ngc 224", "NGC 0224", "M31", "Andromeda Galaxy" })
        QTest::newRow(n) << n << "00:42:44.35"
                         << "+41:16:08.6"
                         << "NGC 224";
    // IC0434;HII;05:41:00.88;-02:27:13.6;Ori
    for (const char *n : { "IC 434", "IC434", "ic 0434" })
        QTest::newRow(n) << n << "05:41:00.88"
                         << "-02:27:13.6"
                         << "IC 434";
    // NGC1976;Cl+N;05:35:16.48;-05:23:22.8;Ori;…;042;…;Great Orion Nebula,Orion Nebula
    for (const char *n : { "Orion Nebula", "M42", "NGC 1976" })
        QTest::newRow(n) << n << "05:35:16.48"
                         << "-05:23:22.8"
                         << "NGC 1976";
    // addendum.csv: Mel022;OCl;03:47:28.6;+24:06:19;Tau;…;045;…;Pleiades
    for (const char *n : { "Mel 22", "Mel022", "Melotte 22", "M45", "Pleiades" })
        QTest::newRow(n) << n << "03:47:28.60"
                         << "+24:06:19.0"
                         << "Mel 22";
    // C009;HII;22:57:54.0;+62:31:06;Cep;…;Cave Nebula
    for (const char *n : { "C 9", "C9", "Caldwell 9", "Cave Nebula" })
        QTest::newRow(n) << n << "22:57:54.00"
                         << "+62:31:06.0"
                         << "C 9";
    // B033;DrkN;05:40:59.0;-02:27:30;Ori;…;Horsehead Nebula
    for (const char *n : { "B 33", "Barnard 33", "Horsehead Nebula" })
        QTest::newRow(n) << n << "05:40:59.00"
                         << "-02:27:30.0"
                         << "B 33";
    // M040;**;12:22:16.1;+58:05:04;UMa (only in the addendum)
    QTest::newRow("M40") << "M40"
                         << "12:22:16.10"
                         << "+58:05:04.0"
                         << "M40";
    // NGC3115;G;10:05:13.98;-07:43:06.9;…;Spindle Galaxy — the Southern Stars names give the
    // name to NGC 5866 as well; OpenNGC holds.
    QTest::newRow("Spindle Galaxy") << "Spindle Galaxy"
                                    << "10:05:13.98"
                                    << "-07:43:06.9"
                                    << "NGC 3115";
    // DeepSkyNames.csv gives NGC 104 the Caldwell number 106 and the name 47 Tucanae.
    QTest::newRow("C 106") << "C 106"
                           << "00:24:05.36"
                           << "-72:04:53.2"
                           << "NGC 104";

    // Brightest.csv: DV,18 36 56.34,+38 47 01.3,…,alpha Lyr;3 Lyr;HR 7001;GJ 721;HD 172167;
    // SAO 67174;…;HIP 91262;…,Vega
    for (const char *n :
        { "Vega", "VEGA", "alf Lyr", "alp Lyr", "alpha Lyr", "α Lyr", "Alpha Lyrae", "$a Lyr",
            "3 Lyr", "HR 7001", "HD 172167", "HIP 91262", "SAO 67174", "GJ 721" })
        QTest::newRow(n) << n << "18:36:56.34"
                         << "+38:47:01.3"
                         << "HR 7001";
    // DV,05 55 10.31,+07 24 25.4,…,alpha Ori;58 Ori;HR 2061;…,Betelgeuse
    for (const char *n : { "Betelgeuse", "alf Ori", "58 Ori" })
        QTest::newRow(n) << n << "05:55:10.31"
                         << "+07:24:25.4"
                         << "HR 2061";
    // DS,14 39 36.49,-60 50 02.3,…,alpha1 Cen;HR 5459;…,Rigil Kentaurus; α2 Cen is its B.
    for (const char *n : { "Rigil Kentaurus", "alf1 Cen", "α1 Centauri" })
        QTest::newRow(n) << n << "14:39:36.49"
                         << "-60:50:02.3"
                         << "HR 5459";
    // Four stars are theta1 Ori (components A to D): the name alone is A.
    for (const char *n : { "tet1 Ori", "θ1 Ori", "$q1 Ori", "theta1 Orionis", "θ1 Ori A" })
        QTest::newRow(n) << n << "05:35:15.82"
                         << "-05:23:14.3"
                         << "HR 1893";
    QTest::newRow("θ1 Ori C") << "θ1 Ori C"
                              << "05:35:16.47"
                              << "-05:23:22.9"
                              << "HR 1895";
    // OpenNGC lists Alnilam as NGC 1990; the bright star's own entry is meant.
    QTest::newRow("Alnilam") << "Alnilam"
                             << "05:36:12.81"
                             << "-01:12:06.9"
                             << "HR 1903";
}

void Test_catalogue_lookup::names()
{
    QFETCH(QString, name);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(QString, designation);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.name, name);
    QCOMPARE(hit.designation, designation);
    QCOMPARE(hit.ra, ra);
    QCOMPARE(hit.dec, dec);
    QCOMPARE(hit.epoch, QString("2000.0"));
    QVERIFY(hit.shift_arcsec < 0.05);
}

void Test_catalogue_lookup::misspellings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nearest");
    QTest::newRow("letter added") << "Vegaa"
                                  << "Vega";
    QTest::newRow("letter lost") << "Whirlpol Galaxy"
                                 << "Whirlpool Galaxy";
    QTest::newRow("wrong letter") << "Betelgeuze"
                                  << "Betelgeuse";
    QTest::newRow("no such Messier") << "M 111"
                                     << "";
    QTest::newRow("wrong constellation") << "alf Lyx"
                                         << "";
    QTest::newRow("digit added") << "HR 70011"
                                 << "";
    QTest::newRow("split number") << "NGC 51 94"
                                  << "";
    QTest::newRow("Messier misspelt") << "Messie 51"
                                      << "";
    QTest::newRow("M zero") << "M 0"
                            << "";
    QTest::newRow("Greek without star") << "alpha"
                                        << "";
}

void Test_catalogue_lookup::misspellings()
{
    QFETCH(QString, name);
    QFETCH(QString, nearest);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::not_found);
    QVERIFY(hit.ra.isEmpty());
    QVERIFY(hit.candidates.size() <= 5);
    if (!nearest.isEmpty())
        QVERIFY2(hit.candidates.contains(nearest), qPrintable(hit.candidates.join(", ")));
    QVERIFY(catalogue_refusal(hit).contains(name));
}

void Test_catalogue_lookup::duplicates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    // addendum.csv: M102;Dup;…;101 — OpenNGC's M102 is M101 = NGC 5457 (14:03:12.54 +54:20:56.2),
    // not the Spindle Galaxy NGC 5866 of the Southern Stars names.
    QTest::newRow("M102") << "M102"
                          << "NGC 5457"
                          << "14:03:12.54"
                          << "+54:20:56.2";
    // IC0011;Dup;…;0281 — NGC0281;HII;00:52:59.35;+56:37:18.8
    QTest::newRow("IC 11") << "IC 11"
                           << "NGC 281"
                           << "00:52:59.35"
                           << "+56:37:18.8";
}

void Test_catalogue_lookup::duplicates()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    const Catalogue_hit hit = find_in_catalogue(name);
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.designation, designation);
    QCOMPARE(hit.duplicate, name);
    QCOMPARE(hit.ra, ra);
    QCOMPARE(hit.dec, dec);
    QVERIFY(catalogue_found_text(hit).contains(name + " is listed as its duplicate"));
}

void Test_catalogue_lookup::non_existent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::newRow("with a position") << "NGC 412"
                                     << "NGC 412";
    QTest::newRow("without a position") << "IC1064"
                                        << "IC 1064";
}

void Test_catalogue_lookup::non_existent()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    const Catalogue_hit hit = find_in_catalogue(name);
    QCOMPARE(hit.outcome, Catalogue_hit::non_existent);
    QCOMPARE(hit.designation, designation);
    QVERIFY(hit.ra.isEmpty());
    QVERIFY(hit.dec.isEmpty());
    QCOMPARE(catalogue_refusal(hit), name + " (" + designation + "): listed as non-existent");
}

void Test_catalogue_lookup::ambiguous()
{
    // NGC4038 and NGC4039 are both "Antennae Galaxies" in OpenNGC.
    const Catalogue_hit hit = find_in_catalogue("Antennae Galaxies");
    QCOMPARE(hit.outcome, Catalogue_hit::ambiguous);
    QVERIFY(hit.ra.isEmpty());
    QCOMPARE(hit.candidates.size(), 2);
    QCOMPARE(hit.candidates, QStringList({ "NGC 4038", "NGC 4039" }));
    QCOMPARE(catalogue_refusal(hit), QString("\"Antennae Galaxies\" may be: NGC 4038, NGC 4039"));
    // A word that many names share.
    const Catalogue_hit word = find_in_catalogue("Nebula");
    QCOMPARE(word.outcome, Catalogue_hit::ambiguous);
    QCOMPARE(word.candidates.size(), 5);
}

void Test_catalogue_lookup::bare_bayer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("candidates");
    // Brightest.csv: theta1 Ori (HR 1893-1896, components A-D) and theta2 Ori (HR 1897) are two
    // systems; so are the others, each with two indices.
    QTest::newRow("theta Ori") << "theta Ori" << QStringList { "θ1 Ori", "θ2 Ori" };
    QTest::newRow("θ Ori") << "θ Ori" << QStringList { "θ1 Ori", "θ2 Ori" };
    QTest::newRow("alpha Lib") << "alpha Lib" << QStringList { "α1 Lib", "α2 Lib" };
    QTest::newRow("beta Cyg") << "beta Cyg" << QStringList { "β1 Cyg", "β2 Cyg" };
    QTest::newRow("eps Lyr") << "eps Lyr" << QStringList { "ε1 Lyr", "ε2 Lyr" };
    QTest::newRow("Alpha Centauri") << "Alpha Centauri" << QStringList { "α1 Cen", "α2 Cen" };
    QTest::newRow("gam Leo") << "gam Leo" << QStringList { "γ1 Leo", "γ2 Leo" };
}

void Test_catalogue_lookup::bare_bayer()
{
    QFETCH(QString, name);
    QFETCH(QStringList, candidates);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::ambiguous);
    QVERIFY(hit.ra.isEmpty());
    QCOMPARE(hit.candidates, candidates);
    QCOMPARE(catalogue_refusal(hit),
        "\"" + name + "\" may be: " + candidates.join(QStringLiteral(", ")));
    // Each candidate is found as offered.
    for (const QString &c : candidates)
        QCOMPARE(find_in_catalogue(c, j2000()).outcome, Catalogue_hit::found);
}

void Test_catalogue_lookup::shared_by_a_system_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    // beta Mon A, B, C are HR 2356, 2357, 2358, all "beta Mon;11 Mon": the name alone is A.
    QTest::newRow("beta Mon") << "beta Mon"
                              << "HR 2356";
    QTest::newRow("11 Mon") << "11 Mon"
                            << "HR 2356";
    QTest::newRow("β Mon C") << "β Mon C"
                             << "HR 2358";
    QTest::newRow("61 Cyg") << "61 Cyg"
                            << "HR 8085";
}

void Test_catalogue_lookup::shared_by_a_system()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.designation, designation);
}

void Test_catalogue_lookup::letter_case_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation"); // empty: not found
    QTest::addColumn<QString>("offered");
    // R Eri is HR 1581; the catalogue has no r Eri, which is another star.
    QTest::newRow("R Eri") << "R Eri"
                           << "HR 1581"
                           << "";
    QTest::newRow("r Eri") << "r Eri"
                           << ""
                           << "R Eri";
    QTest::newRow("s Her") << "s Her"
                           << "HR 6152"
                           << "";
    QTest::newRow("S Her") << "S Her"
                           << ""
                           << "s Her";
    QTest::newRow("M Pup") << "M Pup"
                           << "HR 2789"
                           << "";
    QTest::newRow("m Pup") << "m Pup"
                           << "HR 2944"
                           << "";
    // MU Cas, an eclipsing binary of 10 mag, is not μ Cas (HR 321).
    QTest::newRow("MU Cas") << "MU Cas"
                            << ""
                            << "μ Cas";
    QTest::newRow("mu Cas") << "mu Cas"
                            << "HR 321"
                            << "";
    QTest::newRow("Mu Cas") << "Mu Cas"
                            << "HR 321"
                            << "";
    QTest::newRow("XI Cas is no variable's name") << "XI Cas"
                                                  << "HR 179"
                                                  << "";
    // AN Ser, a variable, is not Anser (alpha Vul, HR 7405).
    QTest::newRow("AN Ser") << "AN Ser"
                            << ""
                            << "Anser";
    QTest::newRow("Anser") << "Anser"
                           << "HR 7405"
                           << "";
    // 61 Cyg A is V1803 Cyg.
    QTest::newRow("variable") << "V1803 Cyg"
                              << "HR 8085"
                              << "";
    QTest::newRow("variable in small letters") << "v1803 cyg"
                                               << ""
                                               << "V1803 Cyg";
    QTest::newRow("Latin Bayer") << "A Aql"
                                 << "HR 7331"
                                 << "";
    QTest::newRow("Vega in capitals") << "VEGA"
                                      << "HR 7001"
                                      << "";
}

void Test_catalogue_lookup::letter_case()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, offered);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    if (designation.isEmpty()) {
        QCOMPARE(hit.outcome, Catalogue_hit::not_found);
        QVERIFY(hit.ra.isEmpty());
        QVERIFY2(hit.candidates.contains(offered), qPrintable(hit.candidates.join(", ")));
    } else {
        QCOMPARE(hit.outcome, Catalogue_hit::found);
        QCOMPARE(hit.designation, designation);
    }
}

void Test_catalogue_lookup::commonly_meant_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("also");
    // OpenNGC: NGC 6853 = M27 "Dumbbell Nebula", NGC 650 = M76 "Little Dumbbell Nebula".
    QTest::newRow("Dumbbell") << "Dumbbell"
                              << "NGC 6853"
                              << "NGC 650";
    // M101 is the Pinwheel Galaxy; M33, M83, M99 are "Triangulum", "Southern", "Coma" Pinwheels.
    QTest::newRow("Pinwheel") << "Pinwheel"
                              << "NGC 5457"
                              << "NGC 598";
    // M97 "Owl Nebula", NGC 457 "Owl Cluster".
    QTest::newRow("Owl") << "Owl"
                         << "NGC 3587"
                         << "NGC 457";
    // NGC 6960 "Veil Nebula", NGC 6992 and 6995 "Eastern Veil".
    QTest::newRow("Veil") << "Veil"
                          << "NGC 6960"
                          << "NGC 6992";
    // OpenNGC gives "Eagle Nebula" to M16 = NGC 6611 and to IC 4703.
    QTest::newRow("Eagle") << "Eagle"
                           << "NGC 6611"
                           << "IC 4703";
    QTest::newRow("Eagle Nebula") << "Eagle Nebula"
                                  << "NGC 6611"
                                  << "IC 4703";
    QTest::newRow("Orion") << "Orion"
                           << "NGC 1976"
                           << "NGC 2024";
}

void Test_catalogue_lookup::commonly_meant()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, also);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.designation, designation);
    QVERIFY2(hit.alternatives.contains(also), qPrintable(hit.alternatives.join(", ")));
    QVERIFY(
        catalogue_found_text(hit).contains("the name may also mean " + hit.alternatives.first()));
}

void Test_catalogue_lookup::corrections_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    // NGC.csv: NGC2024;Cl+N;05:41:42.57;-01:51:22.6 — OpenNGC gives both names to IC 434.
    QTest::newRow("Flame Nebula") << "Flame Nebula"
                                  << "NGC 2024"
                                  << "05:41:42.57"
                                  << "-01:51:22.6";
    QTest::newRow("Orion B") << "Orion B"
                             << "NGC 2024"
                             << "05:41:42.57"
                             << "-01:51:22.6";
    // NGC.csv: NGC4490;G;12:30:36.24;+41:38:38.0 — OpenNGC names NGC 4990 so.
    // NGC.csv: NGC3132;PN;10:07:01.73;-40:26:11.7 — d3-celestial names NGC 6563 so.
    QTest::newRow("Southern Ring Nebula") << "Southern Ring Nebula"
                                          << "NGC 3132"
                                          << "10:07:01.73"
                                          << "-40:26:11.7";
    QTest::newRow("Туманность Южное кольцо") << "Туманность Южное кольцо"
                                             << "NGC 3132"
                                             << "10:07:01.73"
                                             << "-40:26:11.7";
    QTest::newRow("Cocoon Galaxy") << "Cocoon Galaxy"
                                   << "NGC 4490"
                                   << "12:30:36.24"
                                   << "+41:38:38.0";
}

void Test_catalogue_lookup::corrections()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.designation, designation);
    QCOMPARE(hit.ra, ra);
    QCOMPARE(hit.dec, dec);
    // The generated file says what was corrected and why.
    const QByteArray text = Catalogue::embedded_text();
    QVERIFY(text.contains("\n# corrected: " + name.toUtf8() + ": "));
}

void Test_catalogue_lookup::more_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    // OpenNGC's identifiers: C041 "Cl 050,Mel 025" (the Hyades), NGC0224 "…,PGC 002557,UGC 00454",
    // C009 "LBN 529,SH 2-1" …; Collinder is "Cl" there.
    QTest::newRow("Mel 25") << "Mel 25"
                            << "C 41";
    QTest::newRow("Melotte 25") << "Melotte 25"
                                << "C 41";
    QTest::newRow("Cr 399") << "Cr 399"
                            << "Cl 399";
    QTest::newRow("Collinder 399") << "Collinder 399"
                                   << "Cl 399";
    QTest::newRow("Cl 399") << "Cl 399"
                            << "Cl 399";
    QTest::newRow("PGC 2557") << "PGC 2557"
                              << "NGC 224";
    QTest::newRow("UGC 454") << "UGC 454"
                             << "NGC 224";
    QTest::newRow("Sh 2-155") << "Sh 2-155"
                              << "C 9";
    QTest::newRow("Sh2-155") << "Sh2-155"
                             << "C 9";
    // KStars writes theta "the".
    QTest::newRow("the Sco") << "the Sco"
                             << "HR 6553";
    QTest::newRow("the1 Ori") << "the1 Ori"
                              << "HR 1893";
    // d3-celestial: HIP 96895 and 96901 are both 16 Cyg and c Cyg (the row of HR 7504 lacks it).
    QTest::newRow("16 Cyg A") << "16 Cyg A"
                              << "HR 7503";
    QTest::newRow("16 Cyg B") << "16 Cyg B"
                              << "HR 7504";
    QTest::newRow("c Cyg") << "c Cyg"
                           << "HR 7503";
    QTest::newRow("A Aql") << "A Aql"
                           << "HR 7331";
    QTest::newRow("10 UMa") << "10 UMa"
                            << "HR 3579";
    // d3-celestial's names: English and Russian.
    QTest::newRow("вега") << "вега"
                          << "HR 7001";
    QTest::newRow("Вега") << "Вега"
                          << "HR 7001";
    QTest::newRow("Сириус") << "Сириус"
                            << "HR 2491";
    QTest::newRow("Галактика Андромеды") << "Галактика Андромеды"
                                         << "NGC 224";
    QTest::newRow("Туманность Орёл") << "Туманность Орел"
                                     << "NGC 6611";
    // Older spellings and names beside the IAU's (the generator's own table).
    QTest::newRow("Agena") << "Agena"
                           << "HR 5267";
    QTest::newRow("Rigil Kent") << "Rigil Kent"
                                << "HR 5459";
    QTest::newRow("Graffias") << "Graffias"
                              << "HR 5984";
    QTest::newRow("Becrux") << "Becrux"
                            << "HR 4853";
    QTest::newRow("Benetnash") << "Benetnash"
                               << "HR 5191";
    QTest::newRow("Andromeda Nebula") << "Andromeda Nebula"
                                      << "NGC 224";
    QTest::newRow("Manger") << "Manger"
                            << "NGC 2632";
    QTest::newRow("Bode's Nebula") << "Bode's Nebula"
                                   << "NGC 3031";
    QTest::newRow("Cone Nebula") << "Cone Nebula"
                                 << "NGC 2264";
    QTest::newRow("Garnet Star") << "Garnet Star"
                                 << "HR 8316";
    QTest::newRow("Bode's Galaxy") << "Bodes Galaxy"
                                   << "NGC 3031";
}

void Test_catalogue_lookup::more_names()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    const Catalogue_hit hit = find_in_catalogue(name, j2000());
    QVERIFY2(hit.outcome == Catalogue_hit::found, qPrintable(catalogue_refusal(hit)));
    QCOMPARE(hit.designation, designation);
}

void Test_catalogue_lookup::all_caldwell()
{
    // The Caldwell list is fixed: 109 objects, all in OpenNGC (its own or its identifiers).
    QStringList missing;
    QSet<QString> objects;
    for (int c = 1; c <= 109; ++c) {
        const Catalogue_hit hit = find_in_catalogue(QStringLiteral("C %1").arg(c), j2000());
        if (hit.outcome != Catalogue_hit::found)
            missing << hit.name;
        objects.insert(hit.designation);
    }
    QCOMPARE(missing, QStringList());
    QCOMPARE(objects.size(), 109);
    QCOMPARE(find_in_catalogue("Caldwell 14", j2000()).designation, QString("C 14"));
    QCOMPARE(find_in_catalogue("C 110", j2000()).outcome, Catalogue_hit::not_found);
}

void Test_catalogue_lookup::nearby_stars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("ra"); // 2027-01-03 22:00 UTC, equinox J2000
    QTest::addColumn<QString>("dec");
    // Computed outside the program with astropy 5 (SkyCoord.apply_space_motion) from the
    // generator's table (J2000 place, proper motion, parallax, radial velocity).
    for (const char *n : { "Barnard's Star", "Barnards Star", "GJ 699", "HIP 87937", "V2500 Oph",
             "Звезда Барнарда" })
        QTest::newRow(n) << n << "GJ 699"
                         << "17:57:47.05"
                         << "+04:46:16.4";
    for (const char *n : { "Proxima Centauri", "Proxima", "GJ 551", "HIP 70890" })
        QTest::newRow(n) << n << "GJ 551"
                         << "14:29:28.13"
                         << "-62:40:25.4";
    for (const char *n : { "Kapteyn's Star", "GJ 191", "HIP 24186", "VZ Pic" })
        QTest::newRow(n) << n << "GJ 191"
                         << "05:11:57.11"
                         << "-45:03:40.2";
}

void Test_catalogue_lookup::nearby_stars()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    const QDateTime when(QDate(2027, 1, 3), QTime(22, 0), Qt::UTC);
    const Catalogue_hit hit = find_in_catalogue(name, when);
    QVERIFY2(hit.outcome == Catalogue_hit::found, qPrintable(catalogue_refusal(hit)));
    QCOMPARE(hit.designation, designation);
    QVERIFY2(separation_arcsec(hit.ra, hit.dec, ra, dec) < 0.2,
        qPrintable(hit.ra + ' ' + hit.dec + " / " + ra + ' ' + dec));
    QVERIFY(catalogue_found_text(hit).contains("proper motion"));
}

void Test_catalogue_lookup::fast_star()
{
    // 61 Cyg A: DV,21 06 53.94,+38 44 57.9,+0.35589 (s/yr),+3.2507 ("/yr) — about 5.3″ a year.
    const QDateTime when(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const Catalogue_hit hit = find_in_catalogue("61 Cyg A", when);
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.designation, QString("HR 8085"));
    QCOMPARE(hit.epoch, QString("2000.0"));
    const double years = hit.year - 2000.0;
    QVERIFY(std::fabs(years - 26.0) < 0.01);
    // Straight-line motion from the source row; space motion (parallax, radial velocity)
    // differs from it by less than 0.2″ in 26 years.
    const QString ra = ra_to_text(ra_from_text("21:06:53.94") + 0.35589 * years);
    const QString dec = dec_to_text(dec_from_text("+38:44:57.9") + 3.2507 * years);
    QVERIFY2(separation_arcsec(hit.ra, hit.dec, ra, dec) < 0.2,
        qPrintable(hit.ra + ' ' + hit.dec + " / " + ra + ' ' + dec));
    QVERIFY(std::fabs(hit.shift_arcsec - 137.3) < 0.5);
    QVERIFY(catalogue_found_text(hit).contains("proper motion 137."));
    QVERIFY(catalogue_found_text(hit).contains("″ to 2026.00, equinox J2000"));
    // The same name without its letter is the primary.
    QCOMPARE(find_in_catalogue("61 Cyg", when).ra, hit.ra);
    QCOMPARE(find_in_catalogue("61 Cyg B", when).designation, QString("HR 8086"));
}

void Test_catalogue_lookup::slow_star()
{
    // θ1 Ori A: -0.00006 s/yr, +0.0001″/yr: where the source puts it, and nothing said.
    const QDateTime when(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    const Catalogue_hit hit = find_in_catalogue("θ1 Ori", when);
    QCOMPARE(hit.ra, QString("05:35:15.82"));
    QCOMPARE(hit.dec, QString("-05:23:14.3"));
    QVERIFY(hit.shift_arcsec < 0.05);
    QVERIFY(!catalogue_found_text(hit).contains("proper motion"));
    // A deep-sky object stands as catalogued whatever the date.
    QCOMPARE(find_in_catalogue("M51", when).ra, QString("13:29:52.71"));
}

void Test_catalogue_lookup::found_text()
{
    QCOMPARE(catalogue_found_text(find_in_catalogue("Whirlpool", j2000())),
        QString("NGC 5194 (M51): galaxy, 8.36 mag, CVn"));
    QCOMPARE(catalogue_found_text(find_in_catalogue("vega", j2000())),
        QString("HR 7001 (Vega): double variable star, 0.03 mag, Lyr"));
    QCOMPARE(catalogue_refusal(find_in_catalogue("  ")), QString("No name to look up"));
}

void Test_catalogue_lookup::candidates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("offered");
    QTest::newRow("common name") << "whirl"
                                 << "Whirlpool Galaxy";
    QTest::newRow("star name") << "Veg"
                               << "Vega";
    QTest::newRow("number") << "NGC 519"
                            << "NGC 5194";
    QTest::newRow("Messier") << "m5"
                             << "M51";
    QTest::newRow("Bayer") << "alpha Ly"
                           << "α Lyr";
    QTest::newRow("HD") << "HD 17216"
                        << "HD 172167";
    QTest::newRow("planet in Russian") << "сат"
                                       << "Сатурн";
    // Capitals on their way to a variable star's name, which keeps them.
    QTest::newRow("variable star, one capital") << "R Er"
                                                << "R Eri";
    QTest::newRow("variable star, two capitals") << "AB C"
                                                 << "AB Cet";
    QTest::newRow("capital Bayer letter") << "A Ca"
                                          << "A Car";
    QTest::newRow("small Bayer letter") << "a Ca"
                                        << "a Car";
}

void Test_catalogue_lookup::candidates()
{
    QFETCH(QString, typed);
    QFETCH(QString, offered);
    QStringList c = catalogue_candidates(typed);
    QVERIFY2(c.contains(offered), qPrintable(c.join(", ")));
    for (const QString &s : c)
        QVERIFY2(name_key(s).startsWith(name_key(typed))
                || s.toCaseFolded().startsWith(typed.toCaseFolded()),
            qPrintable(s));
    QCOMPARE(c.removeDuplicates(), 0);
}

void Test_catalogue_lookup::candidates_stop_at_ten()
{
    QCOMPARE(catalogue_candidates("NGC 1").size(), 10);
    QCOMPARE(catalogue_candidates("NGC 1", 3).size(), 3);
    QVERIFY(catalogue_candidates("").isEmpty());
    QVERIFY(catalogue_candidates("zzzzzz").isEmpty());
}

void Test_catalogue_lookup::bodies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("solar_system");
    // The bodies are found by their names, never by the nebulae that carry them.
    QTest::newRow("Jupiter") << "Jupiter"
                             << "Jupiter"
                             << "planet" << true;
    QTest::newRow("Saturn") << "Saturn"
                            << "Saturn"
                            << "planet" << true;
    QTest::newRow("Sun") << "sun"
                         << "Sun"
                         << "star" << true;
    QTest::newRow("Moon") << "MOON"
                          << "Moon"
                          << "satellite" << true;
    QTest::newRow("Russian Jupiter") << "Юпитер"
                                     << "Jupiter"
                                     << "planet" << true;
    QTest::newRow("Russian Neptune") << "нептун"
                                     << "Neptune"
                                     << "planet" << true;
    QTest::newRow("Ghost of Jupiter") << "Ghost of Jupiter"
                                      << "NGC 3242"
                                      << "planetary nebula" << false;
    QTest::newRow("Saturn Nebula") << "Saturn Nebula"
                                   << "NGC 7009"
                                   << "planetary nebula" << false;
    QTest::newRow("NGC 3242") << "NGC 3242"
                              << "NGC 3242"
                              << "planetary nebula" << false;
    QTest::newRow("NGC 7009") << "NGC 7009"
                              << "NGC 7009"
                              << "planetary nebula" << false;
}

void Test_catalogue_lookup::bodies()
{
    QFETCH(QString, name);
    QFETCH(QString, designation);
    QFETCH(QString, type);
    QFETCH(bool, solar_system);
    const QDateTime when(QDate(2027, 1, 4), QTime(0, 0), Qt::UTC);
    const Catalogue_hit hit = find_in_catalogue(name, when);
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.designation, designation);
    QCOMPARE(hit.type, type);
    QCOMPARE(hit.solar_system, solar_system);
    QCOMPARE(hit.epoch, QString("2000.0"));
    if (!solar_system)
        return;
    QCOMPARE(hit.moment, when);
    // The same place as the body's own computation gives for the site (checked against outside
    // ephemerides in test_solar_system), written in the program's forms.
    Solar_body body;
    QVERIFY(solar_body_from_name(name, &body));
    const Body_place place = body_place(body, when, &zeb_site());
    QCOMPARE(hit.ra, ra_to_text(place.ra));
    QCOMPARE(hit.dec, dec_to_text(place.dec));
    QCOMPARE(catalogue_found_text(hit),
        designation + ": " + type + ", place for 2027-01-04 00:00 UTC, equinox J2000; it moves");
    // An hour later the Moon stands elsewhere: the place is for its moment.
    if (body == Solar_body::moon)
        QVERIFY(find_in_catalogue(name, when.addSecs(3600)).ra != hit.ra);
}

void Test_catalogue_lookup::bodies_first_among_candidates()
{
    QCOMPARE(catalogue_candidates("Jupiter").value(0), QString("Jupiter"));
    QCOMPARE(catalogue_candidates("Saturn").value(0), QString("Saturn"));
    QCOMPARE(catalogue_candidates("Луна").value(0), QString("Луна"));
    // One letter stays the Messier numbers' and the rest.
    QVERIFY(!catalogue_candidates("M").contains("Mars"));
}

void Test_catalogue_lookup::table_in_memory()
{
    // A catalogue made from text answers as the compiled-in one; lines it does not know are
    // skipped.
    const Catalogue c(
        QByteArray("# comment\n"
                   "O\tX 1\tG\t01:00:00.00\t+10:00:00.0\t9.0\tPsc\t\t\t\t\t\tX 1|Foo\n"
                   "junk\n"
                   "K\tfoo\t0\tFoo\n"
                   "K\tx1\t0\tX 1\n"));
    QCOMPARE(c.object_count(), 1);
    QCOMPARE(c.name_count(), 2);
    const Catalogue_hit hit = c.find("FOO", j2000());
    QCOMPARE(hit.outcome, Catalogue_hit::found);
    QCOMPARE(hit.ra, QString("01:00:00.00"));
    QCOMPARE(c.candidates("f"), QStringList { "Foo" });
    QCOMPARE(Catalogue(QByteArray()).find("M51", j2000()).outcome, Catalogue_hit::not_found);
}

void Test_catalogue_lookup::manuals_describe_it_data()
{
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QStringList>("says");
    const QStringList both { "alf Lyr", "α Lyr", "Alpha Lyrae", "$q1 Ori", "HR 7001", "HD 172167",
        "HIP 91262", "SAO 67174", "Mel 22", "M102", "M101", "--find", "J2000", "2000.0", "1″",
        "ERFA", "Mattia Verga", "https://github.com/mattiaverga/OpenNGC", "CC BY-SA 4.0",
        "Southern Stars", "https://github.com/timmyd7777/SSCore", "<a name=\"find\">",
        "href=\"#find\"", "C 109", "Mel 25", "Cr 399", "PGC 2557", "Sh 2-155", "r Eri", "R Eri",
        "MU Cas", "θ1 Ori, θ2 Ori", "Flame Nebula", "NGC 2024", "Cocoon Galaxy", "NGC 4490",
        "Barnard's Star", "Proxima Centauri", "Kapteyn's Star", "Вега", "the Sco", "d3-celestial",
        "Olaf Frohn", "https://github.com/ofrohn/d3-celestial", "Copyright (c) 2015, Olaf Frohn",
        "BSD 3-Clause", "Gaia DR3", "Ghost of Jupiter", "NGC 3242", "Saturn Nebula", "NGC 7009",
        "Юпитер", "eraPlan94", "eraMoon98", "UTC" };
    QTest::newRow("English") << "zeb_obj_list_en_US.html"
                             << (both
                                    + QStringList { "proper motion", "converted",
                                        "for the moment of the look-up",
                                        "for the moment of the import",
                                        "the name may also mean NGC 650", "Case that matters" });
    QTest::newRow("Russian") << "zeb_obj_list_ru_RU.html"
                             << (both
                                    + QStringList { "Собственное движение", "преобразован",
                                        "на момент поиска", "на момент импорта",
                                        "это имя может означать и NGC 650",
                                        "Когда регистр важен" });
}

void Test_catalogue_lookup::manuals_describe_it()
{
    QFETCH(QString, manual);
    QFETCH(QStringList, says);
    QFile file(QStringLiteral(ZEB_SOURCE_DIR "/help/") + manual);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const QString &s : says)
        QVERIFY2(html.contains(s), qPrintable(s));
}

QTEST_GUILESS_MAIN(Test_catalogue_lookup)
#include "test_catalogue_lookup.moc"
