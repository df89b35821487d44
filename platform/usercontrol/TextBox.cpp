/*
 * Implements the text box as a QLineEdit subclass, Edit, which turns Qt's key, mouse and focus
 * events into calls of the owner's event functions. Each call runs through guarded, so a thrown
 * exception goes to UserControl::reportFailure instead of into Qt. TextBox creates the Edit under
 * the given parent and keeps it in a QPointer. It stores alignment, max length, colours and font
 * itself and pushes each to the widget when set. Most methods check the pointer first, since the
 * parent may already have deleted the widget.
 */
#include "TextBox.h"

#include "FocusMoves.h"

#include "KeyCodes.h"
#include "ScreenFont.h"
#include "UserControl.h"

#include "com/RuntimeError.h"
#include "runtime/Twips.h"
#include "win/Window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace talvex::uc {

namespace {
// Only std::exception and its subclasses are caught and reported; any other thrown type still
// propagates.
template <class F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        UserControl::reportFailure(e);
    }
}

}  // namespace

class TextBox::Edit : public QLineEdit {
public:
    Edit(TextBox& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}
    void detach() { detached_ = true; }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (detached_) return;
        int16_t keyCode = keyCodeOf(*e);
        int16_t shift = shiftState(e->modifiers());
        // KeyDown sees the key first, by reference; a handler that sets keyCode to 0 ends the key
        // there, with no KeyPress and no editing.
        if (keyCode != 0 && owner_.KeyDown) {
            guarded([&] { owner_.KeyDown(keyCode, shift); });
            // A handler may destroy the TextBox, whose destructor calls detach, so owner_ must not
            // be touched once detached_ is set.
            if (detached_) return;
            if (keyCode == 0) return;  // the handler took the key
        }
        const int16_t original = keyAsciiOf(*e);
        int16_t ascii = original;
        if (ascii != 0 && owner_.KeyPress) {
            guarded([&] { owner_.KeyPress(ascii); });
            if (detached_) return;
        }
        if (original != 0 && ascii == 0) return;  // swallowed
        // Unchanged codes, including keys with no ASCII code (0 before and after), get QLineEdit's
        // own handling.
        if (ascii == original) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        // The handler replaced the key: act as if that key had been typed.
        switch (ascii) {
        case 8: backspace(); break;
        case 3: copy(); break;
        case 22: paste(); break;
        case 24: cut(); break;
        case 26: undo(); break;
        default:
            // Any other printable replacement is inserted as that ANSI character unless the box is
            // Locked: a handler turning 97 into 65 types "A" instead of "a". Other codes do
            // nothing.
            if (ascii >= 32 && ascii <= 255 && !isReadOnly()) insert(QString(fromAnsi(static_cast<uint8_t>(ascii))));
            break;
        }
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        // Auto-repeat releases are skipped, so a held key raises one KeyUp.
        if (!detached_ && !e->isAutoRepeat() && owner_.KeyUp) {
            int16_t keyCode = keyCodeOf(*e);
            int16_t shift = shiftState(e->modifiers());
            if (keyCode != 0) guarded([&] { owner_.KeyUp(keyCode, shift); });
        }
        if (!detached_) QLineEdit::keyReleaseEvent(e);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Qt's handling runs first, so caret and selection have already moved when MouseDown is
        // raised.
        QLineEdit::mousePressEvent(e);
        mouse(owner_.MouseDown, buttonOf(e->button()), e);
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseMoveEvent(e);
        // MouseMove reports every button held; press and release report only the button that
        // changed.
        mouse(owner_.MouseMove, buttonState(e->buttons()), e);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseReleaseEvent(e);
        mouse(owner_.MouseUp, buttonOf(e->button()), e);
        // Click needs a left release inside the box, so dragging off before releasing gives none;
        // detached_ is checked again because MouseUp may have destroyed the owner.
        if (!detached_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && owner_.Click)
            guarded([&] { owner_.Click(); });
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseDoubleClickEvent(e);
        if (!detached_ && e->button() == Qt::LeftButton && owner_.DblClick) guarded([&] { owner_.DblClick(); });
    }

    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        // Only focus events that FocusMoves accepts as real moves raise GotFocus or LostFocus.
        if (focusMoves_.acceptIn(e) && !detached_ && owner_.GotFocus) guarded([&] { owner_.GotFocus(); });
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        if (focusMoves_.acceptOut(e) && !detached_ && owner_.LostFocus) guarded([&] { owner_.LostFocus(); });
    }

    bool event(QEvent* e) override
    {
        // A FocusMovedWhileInactive event reports a focus change made while the window was
        // inactive; it is consumed whether or not it raises an event.
        if (e->type() != FocusMovedWhileInactive::eventType()) return QLineEdit::event(e);
        const auto* move = static_cast<const FocusMovedWhileInactive*>(e);
        if (!focusMoves_.acceptWhileInactive(move) || detached_) return true;
        if (move->gained() && owner_.GotFocus) guarded([&] { owner_.GotFocus(); });
        if (!move->gained() && owner_.LostFocus) guarded([&] { owner_.LostFocus(); });
        return true;
    }

private:
    void mouse(const std::function<void(int16_t&, int16_t&, float&, float&)>& handler, int16_t button, QMouseEvent* e)
    {
        if (detached_ || !handler) return;
        int16_t shift = shiftState(e->modifiers());
        // Positions are converted from widget pixels to twips by kTwipsPerPixel before the handler
        // sees them.
        float x = static_cast<float>(e->position().x() * kTwipsPerPixel);
        float y = static_cast<float>(e->position().y() * kTwipsPerPixel);
        guarded([&] { handler(button, shift, x, y); });
    }

    TextBox& owner_;
    bool detached_ = false;
    FocusMoves focusMoves_;
};

TextBox::TextBox(QWidget* parent) : font_(com::StdFont::create())
{
    auto* edit = new Edit(*this, parent);
    edit_ = edit;
    // The edit is the connection's context, so the connection ends with the widget. textChanged
    // fires for setText as well as typing, so Change follows assigned text too.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
        if (Change) guarded([&] { Change(); });
    });
    // MaxLength 0 maps to 32767 in the widget, as setMaxLength also does.
    edit->setMaxLength(32767);
    refreshFont();
    applyPalette();
}

TextBox::~TextBox()
{
    if (edit_) {
        // Detaching and cutting the signals first means nothing fired while the widget is deleted
        // reaches this half-destroyed TextBox; edit_ is null if the parent already deleted it.
        static_cast<Edit*>(edit_.data())->detach();
        edit_->disconnect();
        delete edit_.data();
    }
}

QLineEdit* TextBox::widget() const { return edit_.data(); }

win::HWND TextBox::hWnd() const { return win::handleOf(edit_.data()); }

QString TextBox::Text() const { return edit_ ? edit_->text() : QString(); }

void TextBox::setText(const QString& text)
{
    // With MaxLength set, assigned text is cut to it: MaxLength 5 and "abcdefg" leave "abcde";
    // with 0 the whole text is kept.
    if (edit_) edit_->setText(text.left(maxLength_ > 0 ? maxLength_ : text.size()));
}

int32_t TextBox::SelStart() const
{
    if (!edit_) return 0;
    // With a selection this is where it starts; otherwise it is the caret position.
    return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
}

void TextBox::setSelStart(int32_t start)
{
    if (start < 0) com::raise(com::err::InvalidPropertyValue);
    // A start past the end puts the caret at the end.
    if (edit_) edit_->setCursorPosition(std::min<int>(start, static_cast<int>(edit_->text().size())));
}

int32_t TextBox::SelLength() const { return edit_ ? static_cast<int32_t>(edit_->selectedText().size()) : 0; }

void TextBox::setSelLength(int32_t length)
{
    if (length < 0) com::raise(com::err::InvalidPropertyValue);
    if (!edit_) return;
    // The selection runs from SelStart and is clamped to the text left: for "hello" with SelStart
    // 3 and length 10, available is 2 and "lo" is selected.
    const int start = SelStart();
    const int available = static_cast<int>(edit_->text().size()) - start;
    edit_->setSelection(start, std::min<int>(length, available));
}

QString TextBox::SelText() const { return edit_ ? edit_->selectedText() : QString(); }

void TextBox::setSelText(const QString& text)
{
    // QLineEdit::insert replaces any selection, or inserts at the caret.
    if (edit_) edit_->insert(text);
}

void TextBox::setAlignment(int16_t alignment)
{
    if (alignment < 0 || alignment > 2) com::raise(com::err::InvalidPropertyValue);
    alignment_ = alignment;
    if (!edit_) return;
    const Qt::Alignment a = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    edit_->setAlignment(a | Qt::AlignVCenter);
}

void TextBox::setMaxLength(int32_t length)
{
    if (length < 0) com::raise(com::err::InvalidPropertyValue);
    maxLength_ = length;
    // 0 stays the property's value while the widget is given 32767.
    if (edit_) edit_->setMaxLength(length > 0 ? length : 32767);
}

bool TextBox::Locked() const { return edit_ && edit_->isReadOnly(); }

void TextBox::setLocked(bool locked)
{
    if (edit_) edit_->setReadOnly(locked);
}

// The box's own setting: a container that is disabled (the control's window, when the control
// itself is) does not change what the box says of itself.
bool TextBox::Enabled() const { return edit_ && !edit_->testAttribute(Qt::WA_ForceDisabled); }

void TextBox::setEnabled(bool enabled)
{
    if (edit_) edit_->setEnabled(enabled);
}

bool TextBox::Visible() const { return edit_ && !edit_->isHidden(); }

void TextBox::setVisible(bool visible)
{
    if (edit_) edit_->setVisible(visible);
}

void TextBox::setBackColor(win::OleColor color)
{
    backColor_ = color;
    applyPalette();
}

void TextBox::setForeColor(win::OleColor color)
{
    foreColor_ = color;
    applyPalette();
}

void TextBox::applyPalette()
{
    if (!edit_) return;
    QPalette pal = edit_->palette();
    const QColor back = win::toQColor(backColor_);
    // Active and Inactive share colours, so the box looks the same when its window loses
    // activation.
    pal.setColor(QPalette::Active, QPalette::Base, back);
    pal.setColor(QPalette::Inactive, QPalette::Base, back);
    // A disabled box shows its text grey; over the system's window colour it greys its ground
    // as the system's own boxes do (the form's text boxes beside it), while a colour of its own
    // stays.
    pal.setColor(QPalette::Disabled, QPalette::Base,
                 backColor_ == win::syscolor::Window ? QApplication::palette().color(QPalette::Disabled, QPalette::Base)
                                                     : back);
    pal.setColor(QPalette::Active, QPalette::Text, win::toQColor(foreColor_));
    pal.setColor(QPalette::Inactive, QPalette::Text, win::toQColor(foreColor_));
    // Disabled text always uses the system GrayText, whatever ForeColor is.
    pal.setColor(QPalette::Disabled, QPalette::Text, win::toQColor(win::syscolor::GrayText));
    edit_->setPalette(pal);
}

void TextBox::setFont(std::shared_ptr<com::StdFont> font)
{
    if (!font) com::raise(com::err::InvalidPropertyValue);
    font_ = std::move(font);
    refreshFont();
}

void TextBox::refreshFont()
{
    if (edit_) edit_->setFont(screenFont(font_->toQFont()));
}

void TextBox::setAppearance(int16_t appearance)
{
    if (appearance < 0 || appearance > 1) com::raise(com::err::InvalidPropertyValue);
    // Appearance is only stored; nothing here changes the widget for it.
    appearance_ = appearance;
}

void TextBox::Move(int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (!edit_) return;
    auto px = [](int32_t twips) { return runtime::pixelsHalfEven(twips); };
    // Twips are rounded to pixels half-even, and negative sizes become 0 before reaching
    // setGeometry.
    edit_->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

void TextBox::SetFocus()
{
    // A missing, disabled or hidden box cannot take the focus; asking raises InvalidCall.
    if (!edit_ || !edit_->isEnabled() || !edit_->isVisible()) com::raise(com::err::InvalidCall);
    edit_->setFocus(Qt::OtherFocusReason);
}

bool TextBox::hasFocus() const { return edit_ && edit_->hasFocus(); }

}  // namespace talvex::uc
