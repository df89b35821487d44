#include "KavenumCore.h"

#include "KavenumIdentity.h"

#include "com/Locale.h"
#include "com/RuntimeError.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"

namespace kavenum {

using talvex::com::Currency;
using talvex::com::RuntimeError;
using talvex::com::Variant;
namespace runtime = talvex::runtime;

namespace {

constexpr int16_t kCtrlC = 3;
constexpr int16_t kCtrlV = 22;
constexpr int16_t kBackspace = 8;
const QString kTypable = QStringLiteral("-,.0123456789");

// A pasted number written in the locale's form, cut (never rounded) to `decimals` places the
// way typed text is cut.
QString cutToDecimals(const QString& text, int decimals)
{
    const int e = text.indexOf(u'E');
    if (e >= 0) {
        // Exponent forms: whole numbers, or tiny ones whose first digit may lie beyond the cut.
        const int exponent = text.mid(e + 1).toInt();
        return (exponent < 0 && -exponent > decimals) ? QStringLiteral("0") : text;
    }
    const int mark = text.indexOf(talvex::com::Locale::user().decimal);
    if (mark < 0) return text;
    QString cut = decimals == 0 ? text.left(mark) : text.left(mark + 1 + decimals);
    for (QChar c : cut)
        if (c >= u'1' && c <= u'9') return cut;
    return QStringLiteral("0");
}

}  // namespace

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

void KavenumCore::textChanged()
{
    if (!editing_) return;
    const QString text = box_.text().trimmed();
    const int mark = text.indexOf(u'.');
    decimalCount_ = mark >= 0 ? text.size() - (mark + 1) : 0;
    if (decimalCount_ > casasDec_) {
        const QString cut = text.left(mark + 1 + casasDec_);  // cut, never rounded
        box_.setText(cut);
        box_.select(cut.size(), 0);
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
    if (keyAscii == u'.' && text.contains(u'.') && box_.selLength() != text.size()) {
        keyAscii = 0;
        return;
    }
    if (keyAscii != kBackspace && (keyAscii <= 0 || !kTypable.contains(QChar(keyAscii)))) keyAscii = 0;
}

void KavenumCore::paste()
{
    QString work = clipboard_.text().trimmed();
    if (!runtime::IsNumeric(Variant(work))) return;
    if (work.contains(u',')) {
        work.remove(u'.');
        work.replace(u',', u'.');
    } else if (work.contains(u'.')) {
        // A "." with three or more characters after it was a grouping mark, and so were all.
        for (int i = work.size() - 1; i >= 0; --i) {
            if (work[i] == u'.' && work.size() - 1 - i >= 3) {
                work.remove(u'.');
                break;
            }
        }
    }
    editing_ = true;
    const QString text = cutToDecimals(runtime::CStr(Variant(runtime::Val(work))), casasDec_);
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
