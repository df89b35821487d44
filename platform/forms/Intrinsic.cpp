// Label, text box, check box, frame, pictures, line, shape and timer.
#include "Intrinsic.h"

#include "Form.h"
#include "Geometry.h"
#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

namespace talvex::forms {

// Reads a colour from a design value, falling back when the value is absent or unreadable. A
// number is cast through int64_t so that negative numbers wrap into the 32-bit range. A string
// starting with '#' is parsed by QColor and turned back into 0x00BBGGRR. A string starting with
// "0x" is read as hexadecimal, and any other string as decimal. A string that parses as neither,
// and any other JSON type, gives `fallback`.
uint32_t oleColorOf(const QJsonValue& v, uint32_t fallback)
{
    if (v.isDouble()) return uint32_t(int64_t(v.toDouble()));
    if (v.isString()) {
        const QString s = v.toString();
        if (s.startsWith(u'#')) return oleFromColor(QColor(s));
        bool ok = false;
        const uint32_t n = s.startsWith(u"0x", Qt::CaseInsensitive) ? s.mid(2).toUInt(&ok, 16) : s.toUInt(&ok);
        if (ok) return n;
    }
    return fallback;
}

// Applies the design's font, foreColor and backColor to a widget; keys missing from the design
// leave the widget as it is. A font object with missing fields falls back to MS Sans Serif, 8.25,
// not bold, not italic and not underlined.
void applyLook(QWidget* w, const QJsonObject& d)
{
    if (!w) return;
    if (d.contains(u"font")) {
        const QJsonObject f = d.value(u"font").toObject();
        auto font = com::StdFont::create(f.value(u"name").toString(QStringLiteral("MS Sans Serif")),
                                         f.value(u"size").toDouble(8.25), f.value(u"bold").toBool(),
                                         f.value(u"italic").toBool(), f.value(u"underline").toBool());
        w->setFont(font->toQFont());
    }
    // The palette is edited as a copy and set once, only when a colour key was present, so a
    // design without colours keeps whatever palette the widget already had.
    QPalette pal = w->palette();
    bool changed = false;
    if (d.contains(u"foreColor")) {
        // The fallback 0x80000012 is a system colour; colorFromOle maps it to the application
        // palette's ButtonText.
        const QColor c = colorFromOle(oleColorOf(d.value(u"foreColor"), 0x80000012));
        // The same colour goes to the text roles of labels, edit boxes and buttons, so one call
        // suits every kind of control.
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, c);
        changed = true;
    }
    if (d.contains(u"backColor")) {
        // The fallback 0x8000000F has no case of its own in colorFromOle, so it becomes the fixed
        // button-face grey.
        const QColor c = colorFromOle(oleColorOf(d.value(u"backColor"), 0x8000000F));
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, c);
        // Without autoFillBackground, the Window role is not painted behind most widgets and the
        // colour would not show.
        w->setAutoFillBackground(true);
        changed = true;
    }
    if (changed) w->setPalette(pal);
}

namespace {
// Sets one colour on the given palette roles. `fill` turns on background filling for setters whose
// role is the painted background.
void setRoleColor(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, uint32_t ole, bool fill)
{
    QPalette pal = w->palette();
    for (auto r : roles) pal.setColor(r, colorFromOle(ole));
    w->setPalette(pal);
    if (fill) w->setAutoFillBackground(true);
}

// Maps the design's alignment numbers: 1 is right, 2 is centre and anything else is left.
Qt::Alignment horizontalAlignment(int a) { return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft; }

// Property names are compared case-insensitively, so "caption" and "Caption" both match.
bool is(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Access keys shown without a buddy: "&&" is a plain ampersand, a single "&" vanishes.
QString withoutMnemonic(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // Each '&' drops itself and keeps the character after it. "&Save" becomes "Save" and
        // "A&&B" becomes "A&B". A trailing '&' has nothing after it, so it is kept.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}

// Overrides the tri-state cycle so that a user click never produces the grayed state. Grayed can
// only come from setValue.
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click toggles between unchecked and checked; grayed is set only by the program.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};
}  // namespace

// ---------------------------------------------------------------- Label

Label::Label(Form& form) : Control(form, QStringLiteral("Label")), label_(new QLabel)
{
    setWidget(label_);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setWordWrap(true);
    // Labels take no focus from Tab.
    tabStop_ = false;
}

void Label::render()
{
    // With a buddy, the raw caption goes to QLabel, which shows the mnemonic and moves focus to
    // the buddy. Without one, the ampersands are stripped by hand.
    label_->setText(hasBuddy_ ? caption_ : withoutMnemonic(caption_));
    label_->setAlignment(horizontalAlignment(alignment_) | Qt::AlignTop);
}

void Label::setCaption(const QString& caption)
{
    // Assigning an equal caption returns early, so it raises no Change.
    if (caption == caption_) return;
    caption_ = caption;
    render();
    raise(QStringLiteral("Change"));
}

void Label::setAlignment(int a)
{
    alignment_ = a;
    render();
}

// A label's text uses WindowText and its background uses Window, unlike the edit boxes below.
void Label::setForeColor(uint32_t ole) { setRoleColor(label_, {QPalette::WindowText}, ole, false); }
void Label::setBackColor(uint32_t ole) { setRoleColor(label_, {QPalette::Window}, ole, true); }

void Label::setBuddy(Control* control)
{
    QWidget* target = control ? control->focusWidget() : nullptr;
    // A buddy is kept only when there is a focus target and the caption has an '&' to act as the
    // access key.
    hasBuddy_ = target != nullptr && caption_.contains(u'&');
    label_->setBuddy(hasBuddy_ ? target : nullptr);
    render();
}

void Label::applyDesign(const QJsonObject& d)
{
    caption_ = d.value(u"caption").toString();
    alignment_ = d.value(u"alignment").toInt();
    // backStyle defaults to 1, which is opaque.
    if (d.value(u"backStyle").toInt(1) == 1 && d.contains(u"backColor")) label_->setAutoFillBackground(true);
    applyLook(label_, d);
    // This runs after applyLook because applyLook turns filling on whenever a backColor is given;
    // a transparent label must undo that.
    if (d.value(u"backStyle").toInt(1) == 0) label_->setAutoFillBackground(false);
    if (d.value(u"borderStyle").toInt() == 1) label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Word wrap defaults to on when the design does not set it.
    label_->setWordWrap(d.value(u"wordWrap").toBool(true));
    render();
}

com::Variant Label::property(QStringView name) const
{
    if (is(name, u"Caption")) return caption_;
    return Control::property(name);
}

void Label::setProperty(QStringView name, const com::Variant& v)
{
    if (is(name, u"Caption")) return setCaption(v.toString());
    Control::setProperty(name, v);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form& form, bool multiLine) : Control(form, QStringLiteral("TextBox"))
{
    if (multiLine) {
        multi_ = new QPlainTextEdit;
        // Tab inside a multi-line box otherwise inserts a tab character.
        multi_->setTabChangesFocus(true);  // Tab moves on, as in a single-line box
        multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWidget(multi_);
        // The truncation runs before Change, so handlers see the text already cut to MaxLength.
        // Passing the editor as the context object drops the connection when the editor is
        // destroyed.
        QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] {
            enforceMaxLength();
            raise(QStringLiteral("Change"));
        });
    } else {
        line_ = new QLineEdit;
        // 32767 is the length limit used whenever MaxLength is 0, meaning no limit.
        line_->setMaxLength(32767);
        setWidget(line_);
        QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { raise(QStringLiteral("Change")); });
    }
}

QString TextBox::Text() const
{
    // The document keeps one '\n' per line break, while Text hands out CR LF. setText reverses
    // this conversion.
    if (multi_) return multi_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    return line_->text();
}

void TextBox::setText(const QString& text)
{
    if (multi_) {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Text equal to the current text is not set again, so no Change is raised and the cursor
        // is not reset.
        if (t != multi_->toPlainText()) multi_->setPlainText(t);
    } else {
        line_->setText(text);
        line_->setCursorPosition(0);  // an assigned text shows from its start
    }
}

void TextBox::enforceMaxLength()
{
    if (maxLength_ <= 0 || !multi_) return;
    // Text hands each line break back as CR LF, so a break counts two characters here; one
    // that no longer fits goes whole.
    const QString t = multi_->toPlainText();
    // Example: with MaxLength 5, "ab\ncd" counts 5 + 1 = 6, which is too long. The loop counts
    // a=1, b=2, break=4, c=5, d=6 and stops with keep=4, leaving "ab\nc". With MaxLength 3, the
    // break would reach 4, so keep=2 and the text becomes "ab".
    if (t.size() + t.count(u'\n') <= maxLength_) return;
    qsizetype keep = 0;
    for (int used = 0; keep < t.size(); ++keep) {
        used += t[keep] == u'\n' ? 2 : 1;
        if (used > maxLength_) break;
    }
    // Blocking signals stops setPlainText from re-entering the textChanged handler and raising a
    // second Change.
    const QSignalBlocker block(multi_);
    multi_->setPlainText(t.left(keep));
    // Moves the caret to the end, after the truncated text.
    multi_->moveCursor(QTextCursor::End);
}

void TextBox::setMaxLength(int length)
{
    // A negative length counts as 0, which means no limit.
    maxLength_ = std::max(0, length);
    if (line_) line_->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    enforceMaxLength();
}

// A multi-line box's Text holds CR LF where its document holds one line break, so positions
// are translated between the two counts.
namespace {
int textPosOf(const QPlainTextEdit* e, int docPos)
{
    const QString t = e->toPlainText();
    // Adds one for each break before the position. In "ab\ncd", document position 4 (before 'd')
    // becomes Text position 5.
    return docPos + int(t.left(docPos).count(u'\n'));
}

int docPosOf(const QPlainTextEdit* e, int textPos)
{
    const QString t = e->toPlainText();
    // Walks characters until the next one would pass textPos. Text position 5 in "ab\ncd" maps
    // back to 4. Text position 3, which falls between the CR and the LF, maps to 2, before the
    // break.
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
    // The smaller of position and anchor is the start of the selection, whichever way it was
    // dragged.
    if (multi_) return textPosOf(multi_, std::min(multi_->textCursor().position(), multi_->textCursor().anchor()));
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void TextBox::setSelStart(int start)
{
    const int len = int(Text().size());
    // Positions are clamped to Text's length, which counts each line break as two characters.
    start = std::clamp(start, 0, len);
    if (multi_) {
        QTextCursor c = multi_->textCursor();
        // setPosition without KeepAnchor collapses any selection, just as deselect does for the
        // single-line box.
        c.setPosition(docPosOf(multi_, start));
        multi_->setTextCursor(c);
    } else {
        line_->deselect();
        line_->setCursorPosition(start);
    }
}

int TextBox::SelLength() const
{
    if (multi_) return int(SelText().size());
    return int(line_->selectedText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    // Clamped to what remains after SelStart. With a Text length of 10 and SelStart 7, asking for
    // 5 gives 3.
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
    // QTextCursor::selectedText returns line breaks as U+2029, and these become CR LF to match
    // Text.
    if (multi_) return multi_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return line_->selectedText();
}

void TextBox::setSelText(const QString& text)
{
    // Inserting replaces the current selection. In a multi-line box this fires textChanged, so
    // MaxLength truncation and Change follow.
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
    // Only the single-line box takes alignment; a multi-line box ignores it.
    if (line_) line_->setAlignment(horizontalAlignment(a) | Qt::AlignVCenter);
}

// Edit boxes colour their text and Base roles, not Window.
void TextBox::setForeColor(uint32_t ole) { setRoleColor(widget(), {QPalette::Text}, ole, false); }
void TextBox::setBackColor(uint32_t ole) { setRoleColor(widget(), {QPalette::Base}, ole, false); }

void TextBox::applyDesign(const QJsonObject& d)
{
    applyLook(widget(), d);
    // MaxLength is set before the text, so the single-line editor limits the design text.
    setMaxLength(d.value(u"maxLength").toInt());
    setLocked(d.value(u"locked").toBool());
    setAlignment(d.value(u"alignment").toInt());
    // Only whether passwordChar is non-empty matters. Any character turns on Qt's own password
    // echo.
    if (line_ && d.contains(u"passwordChar") && !d.value(u"passwordChar").toString().isEmpty())
        line_->setEchoMode(QLineEdit::Password);
    // Blocks signals while the design text is loaded, so loading raises no Change.
    const QSignalBlocker block(widget());
    setText(d.value(u"text").toString());
}

com::Variant TextBox::property(QStringView name) const
{
    if (is(name, u"Text")) return Text();
    if (is(name, u"SelStart")) return SelStart();
    if (is(name, u"SelLength")) return SelLength();
    if (is(name, u"SelText")) return SelText();
    if (is(name, u"MaxLength")) return maxLength_;
    if (is(name, u"Locked")) return locked_;
    return Control::property(name);
}

void TextBox::setProperty(QStringView name, const com::Variant& v)
{
    if (is(name, u"Text")) return setText(v.toString());
    if (is(name, u"SelStart")) return setSelStart(v.toLong());
    if (is(name, u"SelLength")) return setSelLength(v.toLong());
    if (is(name, u"SelText")) return setSelText(v.toString());
    if (is(name, u"MaxLength")) return setMaxLength(v.toLong());
    if (is(name, u"Locked")) return setLocked(v.toBool());
    Control::setProperty(name, v);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form& form) : Control(form, QStringLiteral("CheckBox")), box_(new CheckWidget)
{
    setWidget(box_);
    // Every state change raises Click, including changes made by setValue. applyDesign blocks
    // signals to keep loading quiet.
    QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] { raise(QStringLiteral("Click")); });
}

int CheckBox::Value() const
{
    switch (box_->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int value)
{
    // Out-of-range values raise the error before the state is touched.
    if (value < 0 || value > 2) com::raise(com::err::InvalidPropertyValue);
    box_->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

QString CheckBox::Caption() const { return box_->text(); }
void CheckBox::setCaption(const QString& caption) { box_->setText(caption); }
void CheckBox::setBackColor(uint32_t ole) { setRoleColor(box_, {QPalette::Window}, ole, true); }

void CheckBox::applyDesign(const QJsonObject& d)
{
    applyLook(box_, d);
    box_->setText(d.value(u"caption").toString());
    const QSignalBlocker block(box_);
    setValue(d.value(u"value").toInt());
}

com::Variant CheckBox::property(QStringView name) const
{
    // Value is returned as a 16-bit Integer Variant.
    if (is(name, u"Value")) return com::Variant::integer(int16_t(Value()));
    if (is(name, u"Caption")) return Caption();
    return Control::property(name);
}

void CheckBox::setProperty(QStringView name, const com::Variant& v)
{
    if (is(name, u"Value")) return setValue(v.toInteger());
    if (is(name, u"Caption")) return setCaption(v.toString());
    Control::setProperty(name, v);
}

// ---------------------------------------------------------------- Frame

Frame::Frame(Form& form) : Control(form, QStringLiteral("Frame")), box_(new QGroupBox)
{
    setWidget(box_);
    // Frames take no focus from Tab.
    tabStop_ = false;
}

QString Frame::Caption() const { return box_->title(); }
void Frame::setCaption(const QString& caption) { box_->setTitle(caption); }

void Frame::applyDesign(const QJsonObject& d)
{
    applyLook(box_, d);
    box_->setTitle(d.value(u"caption").toString());
}

// ---------------------------------------------------------------- PictureBox, Image

class PictureBox::View : public QFrame {
public:
    explicit View(PictureBox& owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The frame is drawn first, so the picture sits inside it, at contentsRect.
        QFrame::paintEvent(e);
        if (owner_.picture_.isNull()) return;
        QPainter p(this);
        // With stretch on, the picture is scaled to fill the contents area. Otherwise it is drawn
        // at its own size from the top-left corner.
        if (owner_.stretch_) p.drawImage(contentsRect(), owner_.picture_);
        else p.drawImage(contentsRect().topLeft(), owner_.picture_);
    }

private:
    PictureBox& owner_;
};

PictureBox::PictureBox(Form& form, bool isImage)
    : Control(form, isImage ? QStringLiteral("Image") : QStringLiteral("PictureBox"))
    , view_(new View(*this))
    , isImage_(isImage)
{
    setWidget(view_);
    tabStop_ = false;
    // An Image is see-through with no frame, while a PictureBox starts as a sunken panel.
    if (isImage) view_->setAttribute(Qt::WA_TranslucentBackground);
    else view_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PictureBox::setPicture(const QImage& image)
{
    picture_ = image;
    view_->update();
}

void PictureBox::setBackColor(uint32_t ole) { setRoleColor(view_, {QPalette::Window}, ole, true); }

void PictureBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    view_->update();
}

void PictureBox::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    // A PictureBox loses its frame only when borderStyle is present and 0; an Image gains a plain
    // box only when borderStyle is 1.
    if (!isImage_ && d.contains(u"borderStyle") && d.value(u"borderStyle").toInt() == 0)
        view_->setFrameStyle(QFrame::NoFrame);
    if (isImage_ && d.value(u"borderStyle").toInt() == 1) view_->setFrameStyle(QFrame::Box | QFrame::Plain);
    stretch_ = d.value(u"stretch").toBool();
    const QString pic = d.value(u"picture").toString();
    // The picture string is used as an image file name. A file that fails to load gives a null
    // image, and paintEvent then draws nothing.
    if (!pic.isEmpty()) picture_ = QImage(pic);
}

// ---------------------------------------------------------------- Line

class Line::View : public QWidget {
public:
    explicit View(Line& owner) : owner_(owner)
    {
        // The line widget only draws: clicks pass through to whatever lies below it, and it never
        // takes focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(colorFromOle(owner_.color_), owner_.penWidth_));
        // The ends are stored in twips relative to the parent. Subtracting the widget's own
        // top-left converts them into paint coordinates.
        const QPoint origin = geometry().topLeft();
        const QPoint a(pixelsFromTwips(owner_.x1_), pixelsFromTwips(owner_.y1_));
        const QPoint b(pixelsFromTwips(owner_.x2_), pixelsFromTwips(owner_.y2_));
        p.drawLine(a - origin, b - origin);
    }

private:
    Line& owner_;
};

Line::Line(Form& form) : Control(form, QStringLiteral("Line"))
{
    setWidget(new View(*this));
    tabStop_ = false;
}

void Line::place()
{
    const int pad = penWidth_;
    const QPoint a(pixelsFromTwips(x1_), pixelsFromTwips(y1_));
    const QPoint b(pixelsFromTwips(x2_), pixelsFromTwips(y2_));
    // Pads the ends' bounding box by the pen width on every side, plus one extra pixel on the
    // right and bottom. Example: pen 1 and ends (10,10) and (10,40) give a box 1 wide and 31 high.
    // After padding it starts at (9,9) and is 4 wide and 34 high, so the full stroke fits inside
    // the widget.
    const QRect r = QRect(a, b).normalized().adjusted(-pad, -pad, pad + 1, pad + 1);
    // The control's Left, Top, Width and Height follow the padded box, not the line's ends.
    left_ = twipsFromPixels(r.left()), top_ = twipsFromPixels(r.top());
    width_ = twipsFromPixels(r.width()), height_ = twipsFromPixels(r.height());
    widget()->setGeometry(r);
    widget()->update();
}

void Line::setEnds(int x1, int y1, int x2, int y2)
{
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    place();
}

void Line::setBorderColor(uint32_t ole)
{
    color_ = ole;
    widget()->update();
}

void Line::setBorderWidth(int pixels)
{
    // The pen is at least one pixel wide. The widget is placed again because the padding depends
    // on the width.
    penWidth_ = std::max(1, pixels);
    place();
}

void Line::applyDesign(const QJsonObject& d)
{
    // The fallback 0x80000008 becomes the palette's Text colour in colorFromOle.
    color_ = oleColorOf(d.value(u"borderColor"), 0x80000008);
    penWidth_ = std::max(1, d.value(u"borderWidth").toInt(1));
    setEnds(d.value(u"x1").toInt(), d.value(u"y1").toInt(), d.value(u"x2").toInt(), d.value(u"y2").toInt());
}

// ---------------------------------------------------------------- Shape

class Shape::View : public QWidget {
public:
    explicit View(Shape& owner) : owner_(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, owner_.kind_ >= Oval);
        const int w = owner_.borderWidth_;
        // Insets by half the pen width so the stroke stays inside the widget. A width of 3 insets
        // 1 pixel on the left and top and 2 on the right and bottom.
        QRect r = rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2);
        if (owner_.kind_ == Square || owner_.kind_ == Circle || owner_.kind_ == RoundedSquare) {
            const int side = std::min(r.width(), r.height());
            // Square, circle and rounded-square kinds use a square of the shorter side, centred in
            // the box.
            r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        if (owner_.backStyle_ == 1) p.fillRect(r, colorFromOle(owner_.back_));
        p.setPen(QPen(colorFromOle(owner_.border_), w));
        // Only fillStyle 0 fills the shape with fill_; every other style leaves it hollow.
        p.setBrush(owner_.fillStyle_ == 0 ? QBrush(colorFromOle(owner_.fill_)) : Qt::NoBrush);
        switch (owner_.kind_) {
        case Oval:
        case Circle: p.drawEllipse(r); break;
        case RoundedRectangle:
        case RoundedSquare: p.drawRoundedRect(r, 8, 8); break;
        default: p.drawRect(r); break;
        }
    }

private:
    Shape& owner_;
};

Shape::Shape(Form& form) : Control(form, QStringLiteral("Shape"))
{
    setWidget(new View(*this));
    tabStop_ = false;
}

void Shape::setShapeKind(int kind) { kind_ = kind, widget()->update(); }
void Shape::setFillColor(uint32_t ole) { fill_ = ole, widget()->update(); }
void Shape::setFillStyle(int style) { fillStyle_ = style, widget()->update(); }
void Shape::setBorderColor(uint32_t ole) { border_ = ole, widget()->update(); }
void Shape::setBackColor(uint32_t ole) { back_ = ole, widget()->update(); }
void Shape::setBackStyle(int style) { backStyle_ = style, widget()->update(); }

void Shape::applyDesign(const QJsonObject& d)
{
    kind_ = d.value(u"shape").toInt();
    fill_ = oleColorOf(d.value(u"fillColor"), 0);
    // By default the fill is hollow (fillStyle 1) and there is no back fill (backStyle 0).
    fillStyle_ = d.value(u"fillStyle").toInt(1);
    border_ = oleColorOf(d.value(u"borderColor"), 0x80000008);
    borderWidth_ = std::max(1, d.value(u"borderWidth").toInt(1));
    back_ = oleColorOf(d.value(u"backColor"), 0x80000005);
    backStyle_ = d.value(u"backStyle").toInt();
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form& form) : Control(form, QStringLiteral("Timer")), timer_(new QTimer)
{
    // A Timer has no widget, so it never takes focus.
    tabStop_ = false;
    // The QTimer has no parent, so the destructor deletes it. Using it as the connection context
    // removes the connection together with it.
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { fire(); });
}

Timer::~Timer() { delete timer_; }

void Timer::apply()
{
    // An interval of 0 stops the timer even while it is enabled.
    if (enabled_ && interval_ > 0) timer_->start(interval_);
    else timer_->stop();
}

void Timer::setInterval(int ms)
{
    // A negative interval raises the error and leaves the interval unchanged.
    if (ms < 0) com::raise(com::err::InvalidPropertyValue);
    interval_ = ms;
    apply();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    apply();
}

void Timer::fire() { raise(QStringLiteral("Timer")); }

void Timer::terminate() { timer_->stop(); }

void Timer::applyDesign(const QJsonObject& d)
{
    interval_ = d.value(u"interval").toInt();
    // A timer is enabled unless the design turns it off.
    enabled_ = d.value(u"enabled").toBool(true);
    apply();
}

}  // namespace talvex::forms
