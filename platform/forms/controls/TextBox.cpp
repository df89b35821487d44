// TextBox: text, length limit, selection and the late-bound members.
#include "TextBox.h"

#include "EntrySelection.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace talvex::forms {

// Exactly one of line_ and multi_ is set, and every member below branches on which one it is.
TextBox::TextBox(ControlHost& host, bool multiLine) : Control(host, QStringLiteral("TextBox"))
{
    if (multiLine) {
        multi_ = new QPlainTextEdit;
        multi_->setTabChangesFocus(true);  // Tab moves on, as in a single-line box
        multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWidget(multi_);
        // Every change, typed or assigned, is trimmed to MaxLength before Change is raised.
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] {
            enforceMaxLength();
            raise(QStringLiteral("Change"));
        });
    } else {
        line_ = new QLineEdit;
        // Without a MaxLength, a single-line box still stops at 32767 characters.
        line_->setMaxLength(32767);
        setWidget(line_);
        entry_ = new EntrySelection(line_, line_);
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { raise(QStringLiteral("Change")); });
    }
}

QString TextBox::Text() const
{
    // The document holds a bare line feed per break, so "a", break, "b" reads as "a\r\nb", four
    // characters.
    if (multi_) return multi_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return line_->text();
}

void TextBox::setText(const QString& text)
{
    if (multi_) {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // An assignment equal to the current text leaves the document alone, so the caret stays
        // and no Change is raised.
        if (t != multi_->toPlainText()) multi_->setPlainText(t);
    } else {
        line_->setText(text);
        line_->setCursorPosition(0);  // an assigned text shows from its start
    }
}

void TextBox::focusSetByCode(bool held)
{
    if (entry_) entry_->focusSetByCode(held);
}

void TextBox::enforceMaxLength()
{
    if (maxLength_ <= 0 || !multi_) return;
    // Text hands each line break back as CR LF, so a break counts two characters here; one
    // that no longer fits goes whole.
    const QString t = multi_->toPlainText();
    // With MaxLength 5, "ab\ncd" counts 6. In the loop, a makes 1, b 2, the break 4, c 5, and d 6,
    // which stops it at keep = 4, so "ab\nc" stays.
    if (t.size() + t.count(u'\n') <= maxLength_) return;
    qsizetype keep = 0;
    for (int used = 0; keep < t.size(); ++keep) {
        used += t[keep] == u'\n' ? 2 : 1;
        if (used > maxLength_) break;
    }
    // The blocker keeps setPlainText from re-entering the textChanged handler; that handler,
    // already running, raises Change once.
    const QSignalBlocker block(multi_);
    multi_->setPlainText(t.left(keep));
    multi_->moveCursor(QTextCursor::End);
}

void TextBox::setMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    // MaxLength 0 puts back the 32767 cap of a single-line box.
    if (line_) line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    enforceMaxLength();
}

// A multi-line box's Text holds CR LF where its document holds one line break, so positions
// are translated between the two counts.
namespace {
int textPosOf(const QPlainTextEdit* e, int docPos)
{
    const QString t = e->toPlainText();
    // One extra character is added for each break before the position. For "ab\ncd", document
    // position 4 (before d) is Text position 5.
    return docPos + int(t.left(docPos).count(u'\n'));
}

int docPosOf(const QPlainTextEdit* e, int textPos)
{
    const QString t = e->toPlainText();
    // This walks until the next character would pass textPos. A position between CR and LF lands
    // before the break: in "ab\r\ncd", position 3 gives 2.
    int used = 0, i = 0;
    for (; i < t.size(); ++i) {
        const int next = used + (t[i] == u'\n' ? 2 : 1);
        if (next > textPos) break;
        used = next;
    }
    return i;
}
}  // namespace

int TextBox::SelStart() const
{
    // The lesser of position and anchor is the start, whichever way the user dragged.
    if (multi_) return textPosOf(multi_, std::min(multi_->textCursor().position(), multi_->textCursor().anchor()));
    // With nothing selected, the start is the caret.
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void TextBox::setSelStart(int start)
{
    const int len = int(Text().size());
    // The clamp uses Text's length, in which a break counts two.
    start = std::clamp(start, 0, len);
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(docPosOf(multi_, start));
        multi_->setTextCursor(c);
    } else {
        // Setting the start drops any selection.
        line_->deselect();
        line_->setCursorPosition(start);
    }
}

int TextBox::SelLength() const
{
    // SelText already counts a break as two characters.
    if (multi_) return int(SelText().size());
    return int(line_->selectedText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    // The length is cut to what remains after the start.
    length = std::clamp(length, 0, int(Text().size()) - start);
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.setPosition(docPosOf(multi_, start));
        c.setPosition(docPosOf(multi_, start + length), QTextCursor::KeepAnchor);
        multi_->setTextCursor(c);
    } else {
        line_->setSelection(start, length);
    }
}

QString TextBox::SelText() const
{
    // A QTextCursor selection marks breaks with U+2029, not a line feed.
    if (multi_) return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return line_->selectedText();
}

void TextBox::setSelText(const QString& text)
{
    // The cursor copy still edits the document, replacing the selection; the textChanged handler
    // then trims to MaxLength and raises Change.
    if (multi_) multi_->textCursor().insertText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else line_->insert(text);
}

void TextBox::setLocked(bool locked)
{
    locked_ = locked;
    if (multi_) multi_->setReadOnly(locked);
    else line_->setReadOnly(locked);
}

void TextBox::setAlignment(int a)
{
    // A multi-line box ignores Alignment.
    if (line_) line_->setAlignment(horizontalAlignment(a) | Qt::AlignVCenter);
}

void TextBox::setForeColor(uint32_t ole) { setRoleColor(widget(), {QPalette::Text}, ole, false); }
void TextBox::setBackColor(uint32_t ole) { setRoleColor(widget(), {QPalette::Base}, ole, false); }

void TextBox::applyDesign(const QJsonObject& d)
{
    applyLook(widget(), d);
    setMaxLength(d.value(u"maxLength").toInt());
    setLocked(d.value(u"locked").toBool());
    setAlignment(d.value(u"alignment").toInt());
    if (line_ && d.contains(u"passwordChar") && !d.value(u"passwordChar").toString().isEmpty())
        line_->setEchoMode(QLineEdit::Password);
    // Loading the design text raises no Change.
    const QSignalBlocker block(widget());
    setText(d.value(u"text").toString());
}

com::Variant TextBox::property(QStringView name) const
{
    if (sameName(name, u"Text")) return Text();
    if (sameName(name, u"SelStart")) return SelStart();
    if (sameName(name, u"SelLength")) return SelLength();
    if (sameName(name, u"SelText")) return SelText();
    if (sameName(name, u"MaxLength")) return maxLength_;
    if (sameName(name, u"Locked")) return locked_;
    return Control::property(name);
}

void TextBox::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Text")) return setText(v.toString());
    if (sameName(name, u"SelStart")) return setSelStart(v.toLong());
    if (sameName(name, u"SelLength")) return setSelLength(v.toLong());
    if (sameName(name, u"SelText")) return setSelText(v.toString());
    if (sameName(name, u"MaxLength")) return setMaxLength(v.toLong());
    if (sameName(name, u"Locked")) return setLocked(v.toBool());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
