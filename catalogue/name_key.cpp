#include "catalogue/name_key.h"

#include <algorithm>
#include <cstring>
#include <vector>

const char *const iau_constellations[iau_constellation_count]
    = { "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn",
          "CMa", "CMi", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA",
          "CrB", "Crv", "Crt", "Cru", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru",
          "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr",
          "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori", "Pav", "Peg", "Per", "Phe", "Pic",
          "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct", "Ser", "Sex", "Tau",
          "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul" };

namespace {

struct Alias
{
    const char *from;
    const char *to;
};

// Words of at least four letters (or one of the three short spellings) that stand for a
// shorter one. Looked up only for such words, so that short words cost nothing.
const Alias alias_table[] = {
    // Greek letters of Bayer names, in the abbreviations the bright-star catalogues use.
    { "alp", "alf" },
    { "alpha", "alf" },
    { "beta", "bet" },
    { "gamma", "gam" },
    { "delta", "del" },
    { "epsilon", "eps" },
    { "zeta", "zet" },
    { "theta", "tet" },
    { "iota", "iot" },
    { "kappa", "kap" },
    { "lambda", "lam" },
    { "lmd", "lam" },
    { "omicron", "omi" },
    { "sigma", "sig" },
    { "upsilon", "ups" },
    { "omega", "ome" },
    { "ksi", "xi" },
    // Catalogue names written out.
    { "messier", "m" },
    { "melotte", "mel" },
    { "caldwell", "c" },
    { "barnard", "b" },
    { "collinder", "cl" },
    // Constellations in the genitive of star names; the two-word ones are joined.
    { "andromedae", "and" },
    { "antliae", "ant" },
    { "apodis", "aps" },
    { "aquarii", "aqr" },
    { "aquilae", "aql" },
    { "arae", "ara" },
    { "arietis", "ari" },
    { "aurigae", "aur" },
    { "bootis", "boo" },
    { "caeli", "cae" },
    { "camelopardalis", "cam" },
    { "cancri", "cnc" },
    { "canumvenaticorum", "cvn" },
    { "canismajoris", "cma" },
    { "canisminoris", "cmi" },
    { "capricorni", "cap" },
    { "carinae", "car" },
    { "cassiopeiae", "cas" },
    { "centauri", "cen" },
    { "cephei", "cep" },
    { "ceti", "cet" },
    { "chamaeleontis", "cha" },
    { "circini", "cir" },
    { "columbae", "col" },
    { "comaeberenices", "com" },
    { "coronaeaustralis", "cra" },
    { "coronaeborealis", "crb" },
    { "corvi", "crv" },
    { "crateris", "crt" },
    { "crucis", "cru" },
    { "cygni", "cyg" },
    { "delphini", "del" },
    { "doradus", "dor" },
    { "draconis", "dra" },
    { "equulei", "equ" },
    { "eridani", "eri" },
    { "fornacis", "for" },
    { "geminorum", "gem" },
    { "gruis", "gru" },
    { "herculis", "her" },
    { "horologii", "hor" },
    { "hydrae", "hya" },
    { "hydri", "hyi" },
    { "indi", "ind" },
    { "lacertae", "lac" },
    { "leonis", "leo" },
    { "leonisminoris", "lmi" },
    { "leporis", "lep" },
    { "librae", "lib" },
    { "lupi", "lup" },
    { "lyncis", "lyn" },
    { "lyrae", "lyr" },
    { "mensae", "men" },
    { "microscopii", "mic" },
    { "monocerotis", "mon" },
    { "muscae", "mus" },
    { "normae", "nor" },
    { "octantis", "oct" },
    { "ophiuchi", "oph" },
    { "orionis", "ori" },
    { "pavonis", "pav" },
    { "pegasi", "peg" },
    { "persei", "per" },
    { "phoenicis", "phe" },
    { "pictoris", "pic" },
    { "piscium", "psc" },
    { "piscisaustrini", "psa" },
    { "puppis", "pup" },
    { "pyxidis", "pyx" },
    { "reticuli", "ret" },
    { "sagittae", "sge" },
    { "sagittarii", "sgr" },
    { "scorpii", "sco" },
    { "sculptoris", "scl" },
    { "scuti", "sct" },
    { "serpentis", "ser" },
    { "sextantis", "sex" },
    { "tauri", "tau" },
    { "telescopii", "tel" },
    { "trianguli", "tri" },
    { "trianguliaustralis", "tra" },
    { "tucanae", "tuc" },
    { "ursaemajoris", "uma" },
    { "ursaeminoris", "umi" },
    { "velorum", "vel" },
    { "virginis", "vir" },
    { "volantis", "vol" },
    { "vulpeculae", "vul" },
};

// First words of the two-word genitives above.
const char *const genitive_heads[]
    = { "canum", "canis", "comae", "coronae", "leonis", "piscis", "trianguli", "ursae" };

const std::vector<Alias> &aliases()
{
    static const std::vector<Alias> sorted = [] {
        std::vector<Alias> v(std::begin(alias_table), std::end(alias_table));
        std::sort(v.begin(), v.end(),
            [](const Alias &a, const Alias &b) { return std::strcmp(a.from, b.from) < 0; });
        return v;
    }();
    return sorted;
}

// Which (first letter, length) pairs begin a word of a table: most words of a name are in
// none, and are passed on without a search.
struct Word_filter
{
    quint32 lengths[26] = {}; // bit n: a word of n letters starting with that letter
    void add(const char *w)
    {
        const int n = int(std::strlen(w));
        if (w[0] >= 'a' && w[0] <= 'z' && n < 32)
            lengths[w[0] - 'a'] |= 1u << n;
    }
    bool may_hold(const char *w, int n) const
    {
        return w[0] >= 'a' && w[0] <= 'z' && n < 32 && (lengths[w[0] - 'a'] >> n & 1u);
    }
};

Word_filter filter_of(const char *const *words, int count)
{
    Word_filter f;
    for (int i = 0; i < count; ++i)
        f.add(words[i]);
    return f;
}

Word_filter alias_words()
{
    Word_filter f;
    for (const Alias &a : alias_table)
        f.add(a.from);
    return f;
}

// Made once at start: a few hundred bit operations, so that no lookup pays for a guard.
const Word_filter alias_filter = alias_words();
const Word_filter head_filter
    = filter_of(genitive_heads, int(sizeof genitive_heads / sizeof genitive_heads[0]));

const char *alias_of(const char *word, int size)
{
    if (size < 3 || size > 20 || !alias_filter.may_hold(word, size))
        return nullptr;
    if (size == 3 && std::memcmp(word, "alp", 3) != 0 && std::memcmp(word, "ksi", 3) != 0
        && std::memcmp(word, "lmd", 3) != 0)
        return nullptr;
    char z[24];
    std::memcpy(z, word, size);
    z[size] = 0;
    const std::vector<Alias> &v = aliases();
    const auto it = std::lower_bound(v.begin(), v.end(), z,
        [](const Alias &a, const char *w) { return std::strcmp(a.from, w) < 0; });
    return it != v.end() && std::strcmp(it->from, z) == 0 ? it->to : nullptr;
}

bool is_genitive_head(const char *word, int size)
{
    if (!head_filter.may_hold(word, size))
        return false;
    for (const char *h : genitive_heads)
        if (int(std::strlen(h)) == size && std::memcmp(h, word, size) == 0)
            return true;
    return false;
}

// The Greek small letters α (U+03B1) to ω (U+03C9), ς included.
const char *const greek_letters[]
    = { "alf", "bet", "gam", "del", "eps", "zet", "eta", "tet", "iot", "kap", "lam", "mu", "nu",
          "xi", "omi", "pi", "rho", "sig", "sig", "tau", "ups", "phi", "chi", "psi", "ome" };

const char *greek_of(char16_t c)
{
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        c += 0x20;
    if (c >= 0x03B1 && c <= 0x03C9)
        return greek_letters[c - 0x03B1];
    switch (c) {
    case 0x03D1: // ϑ
        return "tet";
    case 0x03D5: // ϕ
        return "phi";
    case 0x03F5: // ϵ
        return "eps";
    case 0x00B5: // micro sign, typed for μ
        return "mu";
    default:
        return nullptr;
    }
}

// The Symbol font puts the Greek letters on the Latin keys; some catalogues write "$q" for θ.
const char *symbol_greek(char c)
{
    switch (c | 0x20) {
    case 'a':
        return "alf";
    case 'b':
        return "bet";
    case 'g':
        return "gam";
    case 'd':
        return "del";
    case 'e':
        return "eps";
    case 'z':
        return "zet";
    case 'h':
        return "eta";
    case 'q':
        return "tet";
    case 'j':
        return "phi";
    case 'i':
        return "iot";
    case 'k':
        return "kap";
    case 'l':
        return "lam";
    case 'm':
        return "mu";
    case 'n':
        return "nu";
    case 'x':
        return "xi";
    case 'o':
        return "omi";
    case 'p':
        return "pi";
    case 'r':
        return "rho";
    case 's':
        return "sig";
    case 't':
        return "tau";
    case 'u':
        return "ups";
    case 'f':
        return "phi";
    case 'c':
        return "chi";
    case 'y':
        return "psi";
    case 'w':
        return "ome";
    default:
        return nullptr;
    }
}

enum class Kind { none, word, number };

// Collects the key; words are held back one step so that a two-word genitive can be joined.
struct Key_writer
{
    char *buf;
    int size = 0;
    bool overflow = false;
    Kind last = Kind::none;
    bool gap = false; // something that is no letter or digit since the last token
    char word[name_key_capacity];
    int word_size = 0;
    char held[name_key_capacity]; // a genitive head waiting for its second word
    int held_size = 0;

    void put(const char *s, int n)
    {
        if (size + n > name_key_capacity) {
            overflow = true;
            return;
        }
        std::memcpy(buf + size, s, n);
        size += n;
    }
    void put_word(const char *s, int n)
    {
        // Collinder's numbers are "Cr" in most lists and "Cl" in OpenNGC.
        if (n == 2 && s[0] == 'c' && s[1] == 'r') {
            put("cl", 2);
            return;
        }
        const char *a = alias_of(s, n);
        if (a)
            put(a, int(std::strlen(a)));
        else
            put(s, n);
    }
    void flush_held()
    {
        if (held_size) {
            put_word(held, held_size);
            held_size = 0;
        }
    }
    void end_word()
    {
        if (!word_size)
            return;
        if (held_size && held_size + word_size <= name_key_capacity) {
            char joined[2 * name_key_capacity];
            std::memcpy(joined, held, held_size);
            std::memcpy(joined + held_size, word, word_size);
            if (const char *a = alias_of(joined, held_size + word_size)) {
                put(a, int(std::strlen(a)));
                held_size = 0;
                word_size = 0;
                return;
            }
        }
        flush_held();
        if (is_genitive_head(word, word_size)) {
            std::memcpy(held, word, word_size);
            held_size = word_size;
        } else {
            put_word(word, word_size);
        }
        word_size = 0;
    }
    void letter(const char *s, int n)
    {
        if (last == Kind::number)
            flush_held();
        if (word_size + n > name_key_capacity) {
            overflow = true;
            return;
        }
        std::memcpy(word + word_size, s, n);
        word_size += n;
        last = Kind::word;
        gap = false;
    }
    // A letter that is a word of its own (a Greek letter).
    void whole_word(const char *s)
    {
        end_word();
        flush_held();
        put(s, int(std::strlen(s)));
        last = Kind::word;
        gap = false;
    }
    void digit(int value, bool &leading)
    {
        if (last != Kind::number) {
            end_word();
            flush_held();
            leading = true;
        } else if (gap) {
            put("-", 1);
            leading = true;
        }
        if (leading && value == 0) {
            last = Kind::number;
            gap = false;
            pending_zero = true;
            return;
        }
        leading = false;
        pending_zero = false;
        const char c = char('0' + value);
        put(&c, 1);
        last = Kind::number;
        gap = false;
    }
    bool pending_zero = false;
    void end_number()
    {
        // A number of zeros alone is the number 0.
        if (pending_zero) {
            put("0", 1);
            pending_zero = false;
        }
    }
};

} // namespace

namespace {

bool is_constellation_key(const char *k, int n)
{
    if (n != 3)
        return false;
    for (const char *c : iau_constellations) {
        int i = 0;
        while (i < 3 && char(c[i] | 0x20) == k[i])
            ++i;
        if (i == 3)
            return true;
    }
    return false;
}

bool is_upper(char16_t c)
{
    return c >= 'A' && c <= 'Z';
}

bool is_ascii_letter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A variable star's two letters: RR to ZZ, then AA to QZ (the first letter never after the
// second, no J).
bool is_variable_pair(char16_t a, char16_t b)
{
    return a != 'J' && b != 'J' && a <= b;
}

// Star names whose letters differ by case alone ("r Eri" and "R Eri", "m Pup" and "M Pup",
// "MU Cas" and "mu Cas"): a single Latin letter before a constellation, and a variable star's
// capital letters, keep their case in the key. Returns whether the key holds such a letter. KStars
// writes theta "the": "the Sco" is "tet Sco".
bool keep_case(const QChar *text, int n, char *key, int size)
{
    int i = 0;
    while (i < n && !is_ascii_letter(text[i].unicode()) && !text[i].isLetterOrNumber())
        ++i;
    int letters = 0;
    while (i + letters < n && is_ascii_letter(text[i + letters].unicode()))
        ++letters;
    if (letters < 1 || letters > 3 || (i + letters < n && text[i + letters].isLetter())
        || size < letters)
        return false;
    for (int l = 0; l < letters; ++l)
        if (key[l] != char(text[i + l].unicode() | 0x20))
            return false;
    int k = letters;
    while (k < size && key[k] >= '0' && key[k] <= '9')
        ++k;
    if (!is_constellation_key(key + k, size - k))
        return false;
    if (letters == 3) {
        if (std::memcmp(key, "the", 3) == 0)
            std::memcpy(key, "tet", 3);
        return false;
    }
    const char16_t a = text[i].unicode();
    if (letters == 1) {
        if (is_upper(a))
            key[0] = char(a);
        return true;
    }
    const char16_t b = text[i + 1].unicode();
    if (k != letters || !is_upper(a) || !is_upper(b) || !is_variable_pair(a, b))
        return false;
    key[0] = char(a);
    key[1] = char(b);
    return true;
}

} // namespace

int name_key(const QChar *text, int n, char *buf)
{
    bool kept;
    return name_key(text, n, buf, &kept);
}

int name_key(const QChar *text, int n, char *buf, bool *case_kept)
{
    *case_kept = false;
    Key_writer w;
    w.buf = buf;
    bool leading = true;
    for (int i = 0; i < n && !w.overflow; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            const char a = char(c);
            if (a >= '0' && a <= '9') {
                w.digit(a - '0', leading);
                continue;
            }
            if (w.last == Kind::number && (a < '0' || a > '9'))
                w.end_number();
            if ((a >= 'a' && a <= 'z') || (a >= 'A' && a <= 'Z')) {
                const char l = char(a | 0x20);
                w.letter(&l, 1);
                continue;
            }
            // "Barnard's Star" is often typed "Barnards Star".
            if (a == '\'')
                continue;
            if (a == '$' && i + 1 < n && text[i + 1].unicode() < 0x80) {
                if (const char *g = symbol_greek(char(text[i + 1].unicode()))) {
                    w.whole_word(g);
                    ++i;
                    continue;
                }
            }
            w.end_word();
            w.gap = true;
            continue;
        }
        if (c == 0x2019) // the typographic apostrophe
            continue;
        const QChar q = text[i];
        const int dv = q.digitValue();
        if (dv >= 0) {
            w.digit(dv, leading);
            continue;
        }
        if (w.last == Kind::number)
            w.end_number();
        if (const char *g = greek_of(c)) {
            w.whole_word(g);
            continue;
        }
        if (c == 0x0401 || c == 0x0451) { // Ё and ё, which Russian mostly writes as е
            w.letter("\xd0\xb5", 2);
            continue;
        }
        if (c >= 0x0410 && c <= 0x044F) { // the Russian alphabet, folded without a QString
            const char16_t l = c < 0x0430 ? char16_t(c + 0x20) : c;
            const char u[2] = { char(0xC0 | (l >> 6)), char(0x80 | (l & 0x3F)) };
            w.letter(u, 2);
            continue;
        }
        if (q.isLetter()) {
            const QString d = q.decomposition();
            const QChar base = d.isEmpty() ? q : d.at(0);
            if (base.unicode() < 0x80 && base.isLetter()) {
                const char l = char(base.unicode() | 0x20);
                w.letter(&l, 1);
            } else {
                const QByteArray u = QString(q.toCaseFolded()).toUtf8();
                w.letter(u.constData(), u.size());
            }
            continue;
        }
        w.end_word();
        w.gap = true;
    }
    if (w.last == Kind::number)
        w.end_number();
    w.end_word();
    w.flush_held();
    if (w.overflow)
        return -1;
    *case_kept = keep_case(text, n, buf, w.size);
    return w.size;
}

QByteArray name_key(const QString &text)
{
    char buf[name_key_capacity];
    const int n = name_key(text.constData(), text.size(), buf);
    return n > 0 ? QByteArray(buf, n) : QByteArray();
}

QByteArray fold_key_case(const QByteArray &key)
{
    QByteArray f = '?' + key;
    for (char &c : f)
        if (c >= 'A' && c <= 'Z')
            c = char(c | 0x20);
    return f;
}
