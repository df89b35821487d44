#include "Collation.h"

#include "StoredDates.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace talvex::data {
namespace {

// Per code unit: the base letter folded to lower case, and the case-folded letter with its accent.
struct FoldTable {
    std::array<char16_t, 0x10000> primary;
    std::array<char16_t, 0x10000> secondary;
    FoldTable()
    {
        for (uint32_t u = 0; u < 0x10000; ++u) {
            const QChar c(static_cast<char16_t>(u));
            if (c.isSurrogate()) {
                primary[u] = secondary[u] = static_cast<char16_t>(u);
                continue;
            }
            const char16_t folded = c.toCaseFolded().unicode();
            secondary[u] = folded;
            char16_t base = folded;
            if (c.decompositionTag() == QChar::Canonical) {
                const QString d = c.decomposition();
                if (!d.isEmpty()) base = d.at(0).toCaseFolded().unicode();
            }
            primary[u] = base;
        }
    }
};

const FoldTable& table()
{
    static const std::unique_ptr<FoldTable> t = std::make_unique<FoldTable>();
    return *t;
}

inline int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int compareNoCase(QStringView a, QStringView b)
{
    const FoldTable& t = table();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = t.primary[a[i].unicode()], y = t.primary[b[i].unicode()];
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = t.secondary[a[i].unicode()], y = t.secondary[b[i].unicode()];
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

int compareNoCaseUtf8(const char* a, int aLength, const char* b, int bLength)
{
    const int n = std::min(aLength, bLength);
    bool ascii = true;
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80) {
            ascii = false;
            break;
        }
        const unsigned char lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const unsigned char ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (lx != ly) return lx < ly ? -1 : 1;
    }
    if (ascii) {
        // The shorter text is a prefix; any further character makes the longer one greater,
        // unless it is not ASCII, which the full comparison below decides the same way.
        if (aLength == bLength) return 0;
        return aLength < bLength ? -1 : 1;
    }
    return sign(compareNoCase(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength)));
}

namespace {

// Whether a text may hold a date whose key is not the text itself: one that does not begin with
// a digit is no date, and one of the stored form "YYYY-MM-DD HH:MM:SS" is its own key.
bool mayNeedDateKey(const char* text, int length)
{
    return length >= 10 && static_cast<unsigned char>(text[0] - '0') <= 9 && !(length == 19 && text[10] == ' ');
}

// Out of line, so that the common path of compareForSortUtf8 hands straight on to
// compareNoCaseUtf8 without the frame the keys need.
Q_NEVER_INLINE int compareDateKeys(const char* a, int aLength, const char* b, int bLength)
{
    auto key = [](const char*& text, int& length, StoredMoment& moment) {
        if (!mayNeedDateKey(text, length) || !storedMoment(QByteArrayView(text, length), moment)) return;
        text = moment.data();
        length = static_cast<int>(moment.size());
    };
    StoredMoment aMoment, bMoment;
    key(a, aLength, aMoment);
    key(b, bLength, bMoment);
    return compareNoCaseUtf8(a, aLength, b, bLength);
}

}  // namespace

int compareForSortUtf8(const char* a, int aLength, const char* b, int bLength)
{
    // Most texts (names, dates the program wrote) compare as they are.
    if (!mayNeedDateKey(a, aLength) && !mayNeedDateKey(b, bLength)) return compareNoCaseUtf8(a, aLength, b, bLength);
    return compareDateKeys(a, aLength, b, bLength);
}

bool likeNoCase(QStringView pattern, QStringView text, QChar escape)
{
    const FoldTable& t = table();
    struct Token {
        char kind;
        char16_t c;
    };  // '%', '_' or 'c' (a character)
    std::vector<Token> tokens;
    tokens.reserve(static_cast<size_t>(pattern.size()));
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            tokens.push_back({'c', t.secondary[pattern[++i].unicode()]});
        } else if (c == u'%') {
            if (tokens.empty() || tokens.back().kind != '%') tokens.push_back({'%', 0});
        } else if (c == u'_') {
            tokens.push_back({'_', 0});
        } else {
            tokens.push_back({'c', t.secondary[c.unicode()]});
        }
    }
    // Greedy match that goes back to the last "%" on a mismatch.
    const size_t m = tokens.size();
    const qsizetype n = text.size();
    size_t i = 0, starToken = SIZE_MAX;
    qsizetype j = 0, starText = 0;
    auto oneChar = [&](qsizetype at) {
        return at + 1 < n && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
    };
    while (j < n) {
        if (i < m && tokens[i].kind == '_') {
            ++i;
            j += oneChar(j);
        } else if (i < m && tokens[i].kind == 'c' && tokens[i].c == t.secondary[text[j].unicode()]) {
            ++i;
            ++j;
        } else if (i < m && tokens[i].kind == '%') {
            starToken = i++;
            starText = j;
        } else if (starToken != SIZE_MAX) {
            i = starToken + 1;
            starText += oneChar(starText);
            j = starText;
        } else {
            return false;
        }
    }
    while (i < m && tokens[i].kind == '%') ++i;
    return i == m;
}

}  // namespace talvex::data
