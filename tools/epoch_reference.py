#!/usr/bin/python3
"""Reference places for the import's epoch table (tests/list/test_import_places.cpp).

Run with Debian's python3 and its python3-astropy / python3-erfa packages:

    /usr/bin/python3 tools/epoch_reference.py > /tmp/rows.txt

For every star and every epoch form that the CSV and Keck readers take, it writes the star's
place in that form (from its ICRS place and motion at J2000, through astropy), rounded as the
line is written, and then what astropy makes of the line as written: the ICRS place at the date
of the import. FK4 places with a proper motion are also taken through ERFA's own eraFk425 and
eraPmsafe (pyerfa), because astropy does not carry FK4's motion of the equinox into the proper
motion; the rows print both, and the test holds the program to both. Nothing of the program is
run here, and no build or test runs this script.
"""

import warnings

import astropy.units as u
import erfa
import numpy as np
from astropy.coordinates import FK4, FK5, ICRS, TETE, SkyCoord
from astropy.time import Time

warnings.simplefilter("ignore")

NOW = Time("2027-01-03T00:00:00", scale="utc")

# name, ICRS R.A. and Decl. (degrees) at J2000, pm R.A.*cos(Decl.) and pm Decl. (mas/yr)
STARS = [
    ("Barnard", 269.4520750, 4.6933639, -798.58, 10328.12),
    ("61 Cyg A", 316.7247500, 38.7494167, 4164.2, 3249.99),
    ("Polaris", 37.9546250, 89.2641083, 44.48, -11.85),
    ("Arcturus", 213.9153000, 19.1824100, -1093.39, -2000.06),
    ("M 31", 10.6847083, 41.2687500, 0.0, 0.0),
    ("South", 300.0000000, -60.0000000, 0.0, 0.0),
    ("Origin", 0.0, 0.0, 0.0, 0.0),
]

CSV_FORMS = ["2000", "J2000", "ICRS", "", "B1950", "FK4", "1950", "1975", "B1900",
             "J2010.5", "2015.5"]
KECK_FORMS = ["2000", "J2000", "1950", "B1950", "1950.0", "B1900", "B1975", "J2010.5", "2015.5",
              "APP"]


def meaning(form):
    """What the program is meant to read a form as: ('J', year), ('B', year) or ('APP', None)."""
    f = form.upper()
    if f in ("", "ICRS", "J2000", "FK5"):
        return ("J", 2000.0)
    if f == "FK4":
        return ("B", 1950.0)
    if f == "APP":
        return ("APP", None)
    if f[0] in "JB":
        return (f[0], float(f[1:]))
    year = float(f)
    return ("B" if year < 1984 else "J", year)


def move(c, when):
    """c's place and motion at `when` (ICRS), without the distance that astropy adds."""
    m = c.apply_space_motion(new_obstime=when)
    return SkyCoord(ra=m.ra, dec=m.dec, pm_ra_cosdec=m.pm_ra_cosdec, pm_dec=m.pm_dec,
                    frame="icrs", obstime=when)


def epoch_time(kind, year):
    return Time(year, format="byear" if kind == "B" else "jyear", scale="tt")


def frame_of(kind, year, when):
    """The form's frame. J2000 is the ICRS, as the program takes it; other Julian equinoxes are
    astropy's FK5 (whose J2000 axes stand some 0.02" from the ICRS's)."""
    if kind == "B":
        return FK4(equinox=when, obstime=when)
    if year == 2000.0:
        return ICRS()
    return FK5(equinox=when)


def star_in_form(star, form):
    """The star's place (degrees) and motion (mas/yr, pm R.A. * cos Decl.) in the form's frame
    at the form's epoch."""
    name, ra, dec, pmra, pmdec = star
    kind, year = meaning(form)
    has_pm = pmra != 0 or pmdec != 0
    c = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, pm_ra_cosdec=pmra * u.mas / u.yr,
                 pm_dec=pmdec * u.mas / u.yr, frame="icrs", obstime=Time("J2000"))
    if kind == "APP":
        at = move(c, NOW) if has_pm else c
        t = SkyCoord(at.ra, at.dec, frame="icrs").transform_to(TETE(obstime=NOW))
        return t.ra.deg, t.dec.deg, 0.0, 0.0
    when = epoch_time(kind, year)
    at = move(c, when) if has_pm else SkyCoord(
        ra=ra * u.deg, dec=dec * u.deg, frame="icrs")
    t = at.transform_to(frame_of(kind, year, when))
    if not has_pm:
        return t.ra.deg, t.dec.deg, 0.0, 0.0
    return (t.ra.deg, t.dec.deg, t.pm_ra_cosdec.to_value(u.mas / u.yr),
            t.pm_dec.to_value(u.mas / u.yr))


def hms(deg, decimals):
    h = deg / 15.0
    total = round(h * 3600.0, decimals)
    hh = int(total // 3600)
    mm = int((total - hh * 3600) // 60)
    ss = total - hh * 3600 - mm * 60
    return "%02d %02d %0*.*f" % (hh, mm, 3 + decimals, decimals, ss)


def dms(deg, decimals):
    sign = "-" if deg < 0 else "+"
    total = round(abs(deg) * 3600.0, decimals)
    dd = int(total // 3600)
    mm = int((total - dd * 3600) // 60)
    ss = total - dd * 3600 - mm * 60
    return "%s%02d %02d %0*.*f" % (sign, dd, mm, 3 + decimals, decimals, ss)


def read_hms(text):
    h, m, s = text.split()
    return (int(h) + int(m) / 60 + float(s) / 3600) * 15


def read_dms(text):
    d, m, s = text[1:].split()
    v = int(d) + int(m) / 60 + float(s) / 3600
    return -v if text[0] == "-" else v


def expected(form, ra, dec, pmra, pmdec):
    """astropy's ICRS place at NOW of a line as written; for FK4 with motion also ERFA's."""
    kind, year = meaning(form)
    has_pm = pmra != 0 or pmdec != 0
    if kind == "APP":
        t = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, frame=TETE(obstime=NOW)).transform_to(ICRS())
        return (t.ra.deg, t.dec.deg), None
    when = epoch_time(kind, year)
    frame = frame_of(kind, year, when)
    if not has_pm:
        t = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, frame=frame).transform_to(ICRS())
        return (t.ra.deg, t.dec.deg), None
    c = SkyCoord(ra=ra * u.deg, dec=dec * u.deg, pm_ra_cosdec=pmra * u.mas / u.yr,
                 pm_dec=pmdec * u.mas / u.yr, frame=frame)
    i = c.transform_to(ICRS())
    moved = move(SkyCoord(ra=i.ra, dec=i.dec, pm_ra_cosdec=i.pm_ra_cosdec, pm_dec=i.pm_dec,
                          frame="icrs", obstime=when), NOW)
    ref = (moved.ra.deg, moved.dec.deg)
    if kind != "B":
        return ref, None
    # ERFA: Newcomb's precession to B1950 (astropy's), eraFk425, eraPmsafe to the date.
    r, d = np.radians(ra), np.radians(dec)
    dr = np.radians(pmra / 3.6e6) / np.cos(d)
    dd = np.radians(pmdec / 3.6e6)
    if year != 1950.0:
        from astropy.coordinates.earth_orientation import _precession_matrix_besselian
        b1950 = Time(1950.0, format="byear", scale="tt")
        j1, j2 = when.tt.jd1, when.tt.jd2
        r, d, dr, dd, _, _ = erfa.pmsafe(r, d, dr, dd, 0.0, 0.0, j1, j2, b1950.tt.jd1,
                                         b1950.tt.jd2)
        m = _precession_matrix_besselian(year, 1950.0)
        pv = erfa.s2pv(r, d, 1.0, dr, dd, 0.0)
        pv2 = erfa.rxpv(m, pv)
        r, d, _, dr, dd, _ = erfa.pv2s(pv2)
    r2, d2, dr2, dd2, px2, rv2 = erfa.fk425(r, d, dr, dd, 0.0, 0.0)
    t = NOW.tt
    r3, d3, _, _, _, _ = erfa.pmsafe(r2, d2, dr2, dd2, 0.0, 0.0, 2451545.0, 0.0, t.jd1, t.jd2)
    return ref, (np.degrees(erfa.anp(r3)), np.degrees(d3))


def row(fmt, star, form):
    name = star[0]
    ra, dec, pmra, pmdec = star_in_form(star, form)
    ra_text, dec_text = hms(ra, 4), dms(dec, 3)
    ra_w, dec_w = read_hms(ra_text), read_dms(dec_text)
    if fmt == "csv":
        pm = "%.3f,%.3f" % (pmra, pmdec) if (pmra or pmdec) else ","
        line = "%s,%s,%s,%s,%s" % (name, ra_text, dec_text, form, pm)
        pmra_w = float(pm.split(",")[0] or 0)
        pmdec_w = float(pm.split(",")[1] or 0)
    else:
        items = ""
        if pmra or pmdec:
            # pmra in seconds of time a year (dRA/dt), pmdec in arc seconds a year.
            dra = pmra / np.cos(np.radians(dec_w)) / 15000.0
            items = " pmra=%.7f pmdec=%.6f" % (dra, pmdec / 1000.0)
            pmra_w = float("%.7f" % dra) * 15000.0 * np.cos(np.radians(dec_w))
            pmdec_w = float("%.6f" % (pmdec / 1000.0)) * 1000.0
        else:
            pmra_w = pmdec_w = 0.0
        line = "%-16s%s %s %s%s" % (name, ra_text, dec_text, form, items)
    kind, _ = meaning(form)
    if kind == "APP":
        # The apparent place is of the date: a motion given with it is not applied again.
        (era, edec), erfa_ref = expected(form, ra_w, dec_w, 0.0, 0.0)
        star_pm = star[3] != 0 or star[4] != 0
        if fmt == "keck" and star_pm:
            line += " pmra=%.7f pmdec=%.6f" % (star[3] / np.cos(np.radians(dec_w)) / 15000.0,
                                               star[4] / 1000.0)
    else:
        (era, edec), erfa_ref = expected(form, ra_w, dec_w, pmra_w, pmdec_w)
    fra, fdec = erfa_ref if erfa_ref else (era, edec)
    label = "%s %s %s" % (fmt, name, form if form else "(empty)")
    print('    { "%s", "%s", %.8f, %.8f, %.8f, %.8f },' % (label, line, era, edec, fra, fdec))


def main():
    print("    // label, line, astropy R.A. and Decl., ERFA R.A. and Decl. (degrees, ICRS, %s UTC)"
          % NOW.isot)
    for star in STARS:
        for form in CSV_FORMS:
            row("csv", star, form)
        for form in KECK_FORMS:
            row("keck", star, form)


if __name__ == "__main__":
    main()
