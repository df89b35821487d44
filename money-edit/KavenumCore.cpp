#include "KavenumCore.h"

#include "KavenumIdentity.h"

#include "com/Locale.h"
#include "com/RuntimeError.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"
#include "win/System.h"

#include <algorithm>

namespace kavenum {

using talvex::com::Currency;
using talvex::com::RuntimeError;
using talvex::com::Variant;
namespace runtime = talvex::runtime;

namespace {

constexpr int16_t kCtrlC = 3;
constexpr int16_t kBackspace = 8;
const QString kTypable = QStringLiteral("-,.0123456789");

// The grouped digits of a pasted amount's whole part ("1.234.567"): groups of three after a
// first group of one to three digits. Empty when they are not grouped so.
QString ungrouped(const QString& whole, QChar grouping)
{
    const QStringList groups = whole.split(grouping);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype n = groups[i].size();
        if (i == 0 ? (n < 1 || n > 3) : n != 3) return {};
    }
    return groups.join(QString());
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(const QString& text) { return std::all_of(text.begin(), text.end(), isDigit); }

// The blanks a spreadsheet or a text groups digits with: the plain one and the two that do not
// break a line. Tabs and line breaks part cells, never digits.
bool isGroupingBlank(QChar c) { return c == u' ' || c == u'\u00a0' || c == u'\u202f'; }

// The pasted text with each blank that groups digits (between a digit and a group of exactly
// three) turned into the locale's grouping mark, so it is read as "1.234,56" is. Other blanks
// stay, and only the runtime's number test decides whether they may stand where they are
// (beside a sign or the currency symbol).
QString groupingBlanksAsMarks(const QString& text, QChar grouping)
{
    QString out = text;
    const auto digitAt = [&out](qsizetype i) { return i >= 0 && i < out.size() && isDigit(out[i]); };
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (isGroupingBlank(out[i]) && digitAt(i - 1) && digitAt(i + 1) && digitAt(i + 2) && digitAt(i + 3)
            && !digitAt(i + 4))
            out[i] = grouping;
    }
    return out;
}

}  // namespace

std::optional<Currency> pastedAmount(const QString& pasted, int decimals)
{
    const talvex::com::Locale& locale = talvex::com::Locale::user();
    // A number by the runtime's own test, or nothing: two cells of a row or a column («10⇥20»,
    // «7↵8») or digits parted by a blank that groups nothing («1 2») are no amount.
    QString text = groupingBlanksAsMarks(pasted.trimmed(), locale.grouping);
    if (!runtime::IsNumeric(Variant(text))) return std::nullopt;
    // What blanks are left stand beside the sign or the currency symbol.
    if (!locale.currencySymbol.isEmpty()) text.remove(locale.currencySymbol);
    text.removeIf([](QChar c) { return c.isSpace(); });
    bool negative = false;
    if (text.startsWith(u'-')) {
        negative = true;
        text.remove(0, 1);
    } else if (text.endsWith(u'-')) {
        negative = true;
        text.chop(1);
    } else if (text.startsWith(u'+')) {
        text.remove(0, 1);
    }
    QString whole = text;
    QString fraction;
    if (const qsizetype mark = text.indexOf(locale.decimal); mark >= 0) {
        whole = text.left(mark);
        fraction = text.mid(mark + 1);
        // Grouping marks stand only before the decimal mark, each before three digits.
        if (whole.contains(locale.grouping)) {
            whole = ungrouped(whole, locale.grouping);
            if (whole.isEmpty()) return std::nullopt;
        }
    } else if (text.contains(locale.grouping)) {
        // Without a decimal mark, grouping marks in their places are grouping ("1.234"); a
        // single mark out of place is a decimal point written the other way ("1.5", "2.3456").
        const QString digits = ungrouped(text, locale.grouping);
        if (!digits.isEmpty()) {
            whole = digits;
        } else if (text.count(locale.grouping) == 1) {
            const qsizetype mark = text.indexOf(locale.grouping);
            whole = text.left(mark);
            fraction = text.mid(mark + 1);
        } else {
            return std::nullopt;
        }
    }
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty())) return std::nullopt;
    while (fraction.endsWith(u'0')) fraction.chop(1);
    // Decimals the box cannot show (or the money type cannot hold) would make it another amount.
    if (fraction.size() > std::min(decimals, 4)) return std::nullopt;
    QString invariant = (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty()) invariant += u'.' + fraction;
    Currency amount;
    if (!Currency::tryParseInvariant(invariant, amount)) return std::nullopt;
    return amount;
}

KavenumCore::KavenumCore(TextPort& box, ClipboardPort& clipboard, HostPort& host)
    : box_(box)
    , clipboard_(clipboard)
    , host_(host)
{}

void KavenumCore::initProperties()
{
    amount_ = Currency();
    mascara_.clear();
    words_ = CurrencyWords();
    extenso_ = QStringLiteral("0");
    casasDec_ = 2;
}

void KavenumCore::restore(Currency amount, int16_t casasDec, const QString& mascara, const QString& extenso,
                          const CurrencyWords& words)
{
    amount_ = amount;
    casasDec_ = casasDec;
    mascara_ = mascara;
    extenso_ = extenso;
    words_ = words;
}

// ---- members ---------------------------------------------------------------------------------

Currency KavenumCore::valor()
{
    const Currency amount = amount_;
    refreshDisplay(true);
    return amount;
}

void KavenumCore::setValor(Currency amount)
{
    amount_ = amount;
    host_.propertyChanged(memberName(Member::Valor));
    refreshDisplay(false);
    // While the user types, the new amount replaces the typing in its typing form.
    if (editing_) {
        box_.setText(plainText());
        box_.select(box_.text().size(), 0);
    }
}

void KavenumCore::setCasasDec(int16_t count)
{
    // The display pattern cannot have a negative count of decimals.
    if (count < 0) talvex::com::raise(talvex::com::err::InvalidCall);
    casasDec_ = count;
    host_.propertyChanged(memberName(Member::CasasDec));
}

void KavenumCore::setMascara(const QString& text)
{
    mascara_ = text;
    host_.propertyChanged(memberName(Member::Mascara));
}

void KavenumCore::setExtenso(const QString& text)
{
    extenso_ = text;
    host_.propertyChanged(memberName(Member::Extenso));
}

QString KavenumCore::wordName(Word which)
{
    switch (which) {
    case Word::InteiroSing: return memberName(Member::Inteiro_Sing);
    case Word::InteiroPlur: return memberName(Member::Inteiro_Plur);
    case Word::DecimaisSing: return memberName(Member::Decimais_Sing);
    case Word::DecimaisPlur: return memberName(Member::Decimais_Plur);
    }
    return {};
}

QString KavenumCore::word(Word which)
{
    recomputeExtenso();
    switch (which) {
    case Word::InteiroSing: return words_.inteiroSing;
    case Word::InteiroPlur: return words_.inteiroPlur;
    case Word::DecimaisSing: return words_.decimaisSing;
    case Word::DecimaisPlur: return words_.decimaisPlur;
    }
    return {};
}

void KavenumCore::setWord(Word which, const QString& text)
{
    switch (which) {
    case Word::InteiroSing: words_.inteiroSing = text; break;
    case Word::InteiroPlur: words_.inteiroPlur = text; break;
    case Word::DecimaisSing: words_.decimaisSing = text; break;
    case Word::DecimaisPlur: words_.decimaisPlur = text; break;
    }
    host_.propertyChanged(wordName(which));
    recomputeExtenso();
}

// ---- display ---------------------------------------------------------------------------------

QString KavenumCore::displayPattern() const
{
    QString pattern = QStringLiteral("###,###,###,##0");
    if (casasDec_ > 0) pattern += u'.' + QString(casasDec_, u'0');
    return pattern;
}

QString KavenumCore::plainText() const
{
    QString text = runtime::Str(amount_);
    if (text.startsWith(u' ')) text.remove(0, 1);
    return text;
}

void KavenumCore::recomputeExtenso()
{
    const Variant words = extensoN(Variant(amount_), words_);
    extenso_ = words.isEmpty() ? QString() : words.toString();
}

void KavenumCore::refreshDisplay(bool notify)
{
    const QString shown = runtime::Format(Variant(amount_), displayPattern());
    if (notify) setMascara(shown);
    else mascara_ = shown;
    recomputeExtenso();
    // The typed text is the user's until the focus leaves.
    if (!editing_) box_.setText(shown);
}

// ---- the inner box's events ------------------------------------------------------------------

void KavenumCore::gotFocus()
{
    editing_ = true;
    box_.setText(plainText());
    box_.select(0, box_.text().size());
}

namespace {
// Where the decimals begin in the typing form: the "." typed for the decimal mark, or the
// locale's own mark that a paste wrote.
qsizetype decimalMark(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    const qsizetype pasted = text.indexOf(talvex::com::Locale::user().decimal);
    if (dot < 0) return pasted;
    return pasted < 0 ? dot : std::min(dot, pasted);
}
}  // namespace

void KavenumCore::textChanged()
{
    if (!editing_) return;
    const QString text = box_.text().trimmed();
    const qsizetype mark = decimalMark(text);
    decimalCount_ = mark >= 0 ? int(text.size() - (mark + 1)) : 0;
    if (decimalCount_ > casasDec_) {
        const QString cut = text.left(mark + 1 + casasDec_);  // cut, never rounded
        box_.setText(cut);
        box_.select(int(cut.size()), 0);
    }
}

void KavenumCore::keyPress(int16_t& keyAscii)
{
    host_.keyPress(keyAscii);
    if (keyAscii == kCtrlC) {
        clipboard_.clear();
        clipboard_.setText(box_.text());
        keyAscii = 0;
        return;
    }
    if (keyAscii == kCtrlV) {
        paste();
        keyAscii = 0;
        return;
    }
    if ((keyAscii == u',' || keyAscii == u'.') && casasDec_ == 0) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == u',') keyAscii = u'.';
    const QString text = box_.text();
    // One decimal mark: a "." where the text has one already (typed, or the "," of a paste) is
    // refused unless it replaces the whole text.
    if (keyAscii == u'.' && decimalMark(text) >= 0 && box_.selLength() != text.size()) {
        keyAscii = 0;
        return;
    }
    if (keyAscii != kBackspace && (keyAscii <= 0 || !kTypable.contains(QChar(keyAscii)))) keyAscii = 0;
}

void KavenumCore::paste()
{
    // The box takes exactly the amount the pasted text shows, or nothing: a text that shows no
    // amount, or more decimals than the box keeps, is refused with a beep.
    const std::optional<Currency> amount = pastedAmount(clipboard_.text(), casasDec_);
    if (!amount) {
        talvex::win::MessageBeep(0);
        return;
    }
    editing_ = true;
    QString text = amount->toInvariantString();
    text.replace(u'.', talvex::com::Locale::user().decimal);
    box_.setText(text);
    box_.select(0, box_.text().size());
}

bool KavenumCore::typedAmount(Currency& amount) const
{
    QString work = box_.text();
    work.replace(u'.', u',');
    if (work.trimmed().isEmpty() || work.trimmed() == u",") work = QStringLiteral("0");
    try {
        amount = runtime::CCur(Variant(work));
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

void KavenumCore::lostFocus()
{
    Currency amount;
    const bool read = typedAmount(amount);
    editing_ = false;
    if (!read) {
        // No amount in the text: the previous amount stays and is shown again.
        refreshDisplay(false);
        return;
    }
    setValor(amount);
}

void KavenumCore::commitTyping()
{
    Currency amount;
    if (!editing_ || !typedAmount(amount) || amount == amount_) return;
    amount_ = amount;
    host_.propertyChanged(memberName(Member::Valor));
    refreshDisplay(false);  // Mascara and Extenso follow; the typed text stays the user's
}

}  // namespace kavenum
