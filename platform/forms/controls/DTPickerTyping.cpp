// DateTyping: the format's sections, the digits shifted into them, and the date the text spells.
#include "DTPickerTyping.h"

namespace talvex::forms {

namespace {

// A year always takes four digits and a day or month two; the constructor only accepts a format
// whose letter runs have exactly these widths, so "d" or "yy" leaves the format unknown.
int widthOf(DateTyping::Part part) { return part == DateTyping::Part::Year ? 4 : 2; }

// The largest value a section may hold in some date.
int largest(DateTyping::Part part)
{
    switch (part) {
    case DateTyping::Part::Day: return 31;
    case DateTyping::Part::Month: return 12;
    case DateTyping::Part::Year: return 9999;
    }
    return 0;
}

}  // namespace

// For "dd/MM/yyyy" this builds Day at 0 width 2, Month at 3 width 2 and Year at 6 width 4, with
// "//" kept as separators; a quote starts a letter run that is not d, M or y, so it ends the scan
// as unknown.
DateTyping::DateTyping(QStringView displayFormat)
{
    bool seen[3] = {false, false, false};
    bool known = true;
    int i = 0;
    while (known && i < displayFormat.size()) {
        const QChar c = displayFormat.at(i);
        if (!c.isLetter() && c != u'\'') {
            separators_ += c;
            ++i;
            continue;
        }
        int run = i;
        while (run < displayFormat.size() && displayFormat.at(run) == c) ++run;
        // A name, a time, quoted text: not ours to type.
        known = c == u'd' || c == u'M' || c == u'y';
        if (!known) break;
        const Part part = c == u'd' ? Part::Day : c == u'M' ? Part::Month : Part::Year;
        // A wrong width or a part seen twice still pushes its section, but the false flag makes
        // the check below empty the list.
        known = run - i == widthOf(part) && !seen[int(part)];
        seen[int(part)] = true;
        sections_.push_back({part, i, widthOf(part)});
        i = run;
    }
    // An empty section list is what knowsFormat reports as false, and every other method relies on
    // that.
    if (!known || !(seen[0] && seen[1] && seen[2])) sections_.clear();
}

int DateTyping::sectionAt(int position) const
{
    for (int s = 0; s < int(sections_.size()); ++s)
        if (position <= sections_[s].start + sections_[s].width) return s;
    return int(sections_.size()) - 1;
}

int DateTyping::sectionOf(Part part) const
{
    for (int s = 0; s < int(sections_.size()); ++s)
        if (sections_[s].part == part) return s;
    return 0;
}

bool DateTyping::isSeparator(QChar c) const { return separators_.contains(c); }

bool DateTyping::laysOut(const QString& text) const
{
    if (!knowsFormat()) return false;
    const Section& last = sections_.back();
    // Only the total length and the digit places are checked; the separator characters may be
    // anything.
    if (text.size() != last.start + last.width) return false;
    for (const Section& s : sections_)
        for (int i = s.start; i < s.start + s.width; ++i)
            if (text.at(i) < u'0' || text.at(i) > u'9') return false;
    return true;
}

QDate DateTyping::dateOf(const QString& text) const
{
    if (!laysOut(text)) return {};
    int day = 0, month = 0, year = 0;
    for (const Section& s : sections_) {
        const int v = text.mid(s.start, s.width).toInt();
        switch (s.part) {
        case Part::Day: day = v; break;
        case Part::Month: month = v; break;
        case Part::Year: year = v; break;
        }
    }
    // QDate itself rejects impossible dates such as 31/04, and the result is then invalid.
    return QDate(year, month, day);
}

bool DateTyping::begin(const QString& shown, int section)
{
    active_ = false;
    if (section < 0 || section >= int(sections_.size()) || !laysOut(shown)) return false;
    text_ = shown;
    section_ = section;
    typed_ = 0;
    active_ = true;
    return true;
}

void DateTyping::moveTo(int section)
{
    section_ = section;
    typed_ = 0;
}

bool DateTyping::typeDigit(int digit)
{
    if (!active_ || digit < 0 || digit > 9) return false;
    const Section& s = sections_[section_];
    // A full section takes a further digit as the start of a new value.
    const int typed = typed_ == s.width ? 1 : typed_ + 1;
    QString digits = typed == 1 ? QString(s.width, u'0') : text_.mid(s.start, s.width);
    // Digits enter from the right. A day typed "3" becomes "03", and 3×10=30≤31 keeps it open. A
    // "1" then makes "31", and the section is full. A first "4" gives 40>31, so the typing moves
    // on at once.
    digits = digits.mid(1) + QChar(u'0' + digit);
    const int v = digits.toInt();
    // A whole "00" is refused for a day or month but not for a year.
    if (v > largest(s.part) || (typed == s.width && v == 0 && s.part != Part::Year)) return false;
    text_.replace(s.start, s.width, digits);
    typed_ = typed;
    if (typed_ < s.width && v * 10 <= largest(s.part)) return true;
    if (section_ + 1 < int(sections_.size())) moveTo(section_ + 1);
    else typed_ = s.width;  // the last section stays, complete
    return true;
}

void DateTyping::typeSeparator()
{
    // A separator moves on only after a digit in this section. Pasting "1.4.2027" types 1 into the
    // day, and the dot moves on. The 4 fills the month (40>12), the dot after it is ignored
    // because the year has no digit yet, and 2027 fills the year.
    if (active_ && typed_ > 0 && section_ + 1 < int(sections_.size())) moveTo(section_ + 1);
}

void DateTyping::typePasted(QStringView pasted)
{
    for (const QChar c : pasted) {
        if (c >= u'0' && c <= u'9') typeDigit(c.unicode() - u'0');
        else typeSeparator();
    }
}

void DateTyping::clearSection()
{
    if (!active_) return;
    const Section& s = sections_[section_];
    text_.replace(s.start, s.width, QString(s.width, u'0'));
    typed_ = 0;
}

int DateTyping::selectionStart() const
{
    const Section& s = sections_[section_];
    // Once digits are typed, the caret sits at the section's end with no selection; otherwise the
    // whole section is selected.
    return typed_ == 0 ? s.start : s.start + s.width;
}

int DateTyping::selectionLength() const { return typed_ == 0 ? sections_[section_].width : 0; }

QDate DateTyping::date() const { return dateOf(text_); }

}  // namespace talvex::forms
