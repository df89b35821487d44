// DateTyping: the digits a clerk types into a date box, section by section, kept as typed and
// read as one date only once the whole text is there. A day is never checked against the month
// and year the box showed before the rest was typed: "29022028" over 15/01/2027 goes through
// 29/01/2027 and 29/02/2027 (no date: February 2027 has 28 days) to 29/02/2028, the date typed.
// What the box does with a text that spells no date is the box's business (DTPicker.cpp).
//
// A section keeps its width while it is typed: each digit comes in from the right, so "3" shows
// "03" and a year's "2" shows "0002", and the text keeps the layout of its format. A section
// hands over to the next one once full, or once no further digit could make a value it may hold
// (a day from 4, a month from 2); a digit that would make a value no date has (day 32, month
// 13, day or month 00) is refused. The typing knows formats of "dd", "MM" and "yyyy" between
// separators; any other format (month names, two-digit years, times) is typed as Qt types it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <vector>

namespace talvex::forms {

class DateTyping {
public:
    enum class Part { Day, Month, Year };
    struct Section {
        Part part;
        int start;  // in characters of the text
        int width;
    };

    explicit DateTyping(QStringView displayFormat);
    bool knowsFormat() const { return !sections_.empty(); }
    // The section a text position stands in (the one a separator ends at, for a position on it).
    int sectionAt(int position) const;
    int sectionOf(Part part) const;
    bool isSeparator(QChar c) const;

    // Typing starts over the text shown, in section `section`: its next digit types it afresh.
    // False when the text shown is not laid out as the format is.
    bool begin(const QString& shown, int section);
    void end() { active_ = false; }
    bool active() const { return active_; }
    const QString& text() const { return text_; }
    int section() const { return section_; }
    // Whether the section being typed has some of its digits and may take more (a day's "3"):
    // its value is not whole yet.
    bool midSection() const { return active_ && typed_ > 0 && typed_ < sections_[section_].width; }

    // A digit typed; false when refused (the section could hold no date with it).
    bool typeDigit(int digit);
    // A separator typed: on to the next section once the current one has a digit.
    void typeSeparator();
    // Characters pasted: digits typed, anything else taken as a separator ("1.4.2027").
    void typePasted(QStringView pasted);
    // Backspace or Delete: the section's digits go (zeros), ready to be typed again.
    void clearSection();

    // Where the box puts its cursor: a section with digits typed ends at them; a section
    // still to be typed is selected whole.
    int selectionStart() const;
    int selectionLength() const;

    // The date the text spells; invalid when it spells none (31/04, 29/02 of a common year,
    // day or month 00).
    QDate date() const;
    // Whether `text` is laid out as the format is, and the date it spells (invalid when none).
    bool laysOut(const QString& text) const;
    QDate dateOf(const QString& text) const;

private:
    void moveTo(int section);

    std::vector<Section> sections_;
    QString separators_;
    QString text_;
    int section_ = 0;
    int typed_ = 0;  // digits typed in the current section since it was entered
    bool active_ = false;
};

}  // namespace talvex::forms
