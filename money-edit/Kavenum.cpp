// The money edit control `Kavenum` around its inner text box Text1: the ports the core rules
// work through, Text1's wiring and event forwarding, and the lifecycle. Its members by table
// live in KavenumMembers.cpp.
#include "Kavenum.h"

#include "KavenumIdentity.h"

#include "com/RuntimeError.h"
#include "usercontrol/KeyCodes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace kavenum {

using namespace talvex::com;
using talvex::win::OleColor;

namespace {

// An argument a host handler may have replaced, read back; what it cannot be read as keeps
// the value the control passed.
int16_t integerBack(const Variant& v, int16_t passed)
{
    try {
        return v.toInteger();
    } catch (const RuntimeError&) {
        return passed;
    }
}

float singleBack(const Variant& v, float passed)
{
    try {
        return v.toSingle();
    } catch (const RuntimeError&) {
        return passed;
    }
}

}  // namespace

// ---- the ports of the core -------------------------------------------------------------------

class Kavenum::Box : public TextPort {
public:
    explicit Box(Kavenum& control) : c_(control) {}
    QString text() const override { return c_.text1_->Text(); }
    void setText(const QString& text) override { c_.text1_->setText(text); }
    int selStart() const override { return c_.text1_->SelStart(); }
    int selLength() const override { return c_.text1_->SelLength(); }
    void select(int start, int length) override
    {
        c_.text1_->setSelStart(start);
        c_.text1_->setSelLength(length);
    }

private:
    Kavenum& c_;
};

class Kavenum::Clipboard : public ClipboardPort {
public:
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

class Kavenum::Host : public HostPort {
public:
    explicit Host(Kavenum& control) : c_(control) {}
    void propertyChanged(const QString& name) override { c_.PropertyChanged(name); }
    void keyPress(int16_t& keyAscii) override
    {
        Variant args[] = {Variant::integer(keyAscii)};
        // A failing host handler is reported, and the key rules still judge the key.
        try {
            c_.raiseEvent(id::KeyPress, args);
        } catch (const std::exception& e) {
            talvex::uc::UserControl::reportFailure(e);
        }
        keyAscii = integerBack(args[0], keyAscii);
    }

private:
    Kavenum& c_;
};

// Text1's own ways of putting text in besides typing: Shift+Insert (and any other paste key
// that is no Ctrl+letter) goes through the same rules as a typed Ctrl+V; undo and redo keys
// of that kind are dropped as Ctrl+Z is; the middle-button paste of the selection clipboard
// is off, and so are the context menu, dropping text and input methods (set in wireText1).
// Ctrl+letters arrive as characters through KeyPress, where the key rules see them.
class Kavenum::Text1Filter : public QObject {
public:
    explicit Text1Filter(Kavenum& control) : c_(control) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Handlers run here outside Text1's own guard: a failure is reported, never thrown into Qt.
        try {
            switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress: return keyEvent(static_cast<QKeyEvent*>(event));
            case QEvent::FocusIn: return focusIn(static_cast<QFocusEvent*>(event));
            case QEvent::FocusOut: selectAllOnRelease_ = focusByClick_ = false; return false;
            case QEvent::MouseButtonPress: return press(static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease:
                return middleRelease(static_cast<QMouseEvent*>(event)) || leftRelease(static_cast<QMouseEvent*>(event));
            default: return false;
            }
        } catch (const std::exception& e) {
            talvex::uc::UserControl::reportFailure(e);
            return true;
        }
    }

private:
    // A click that gives the box the focus leaves the whole text selected, as Tab does: the
    // press would otherwise put the caret under the pointer, and the first digit typed would
    // join the old amount. A click into the box that has the focus places the caret.
    bool focusIn(QFocusEvent* focus)
    {
        focusByClick_ = focus->reason() == Qt::MouseFocusReason;
        return false;
    }

    bool press(QMouseEvent* mouse)
    {
        selectAllOnRelease_ = focusByClick_ && mouse->button() == Qt::LeftButton;
        focusByClick_ = false;
        return false;
    }

    bool leftRelease(QMouseEvent* mouse)
    {
        if (mouse->button() != Qt::LeftButton || !selectAllOnRelease_) return false;
        selectAllOnRelease_ = false;
        // A drag over part of the text keeps what it selected.
        if (QLineEdit* edit = c_.text1_->widget(); edit && !edit->hasSelectedText() && c_.core_.editing())
            edit->selectAll();
        return false;
    }

    bool keyEvent(QKeyEvent* key)
    {
        const bool ctrlLetter =
            (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
        if (ctrlLetter) return false;
        if (key->type() == QEvent::KeyPress && key->text().size() > 1) return oneByOne(key);
        const bool paste = key->matches(QKeySequence::Paste);
        if (!paste && !key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo)) return false;
        key->accept();
        if (key->type() == QEvent::ShortcutOverride) return true;  // the box handles it, no shortcut
        talvex::uc::TextBox& t = *c_.text1_;
        int16_t keyCode = talvex::uc::keyCodeOf(*key);
        int16_t shift = talvex::uc::shiftState(key->modifiers());
        if (keyCode != 0 && t.KeyDown) {
            t.KeyDown(keyCode, shift);
            if (keyCode == 0) return true;
        }
        if (paste) {
            int16_t k = kCtrlV;
            c_.core_.keyPress(k);
            // A key the host put in its place, and the rules kept, is typed as such.
            if (QLineEdit* edit = t.widget(); edit && k != 0) {
                if (k == 8) edit->backspace();
                else edit->insert(QString(QChar(k)));
            }
        }
        return true;
    }

    // A key that carries several characters reaches the box as one key per character, so
    // the host and the key rules judge each of them; the first keeps the key's own code.
    bool oneByOne(QKeyEvent* key)
    {
        QWidget* edit = c_.text1_->widget();
        const QString text = key->text();
        for (qsizetype i = 0; i < text.size() && edit; ++i) {
            QKeyEvent single(QEvent::KeyPress, i == 0 ? key->key() : Qt::Key_unknown, key->modifiers(),
                             QString(text[i]));
            QCoreApplication::sendEvent(edit, &single);
            edit = c_.text1_->widget();
        }
        key->accept();
        return true;
    }

    bool middleRelease(QMouseEvent* mouse)
    {
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        talvex::uc::TextBox& t = *c_.text1_;
        if (t.MouseUp) {
            int16_t button = talvex::uc::vbMiddleButton;
            int16_t shift = talvex::uc::shiftState(mouse->modifiers());
            float x = static_cast<float>(mouse->position().x() * talvex::uc::kTwipsPerPixel);
            float y = static_cast<float>(mouse->position().y() * talvex::uc::kTwipsPerPixel);
            t.MouseUp(button, shift, x, y);
        }
        return true;
    }

    Kavenum& c_;
    bool focusByClick_ = false;
    bool selectAllOnRelease_ = false;
};

// ---- construction ----------------------------------------------------------------------------

Kavenum::Kavenum()
    : UserControl(&kavenumEvents())
    , text1_(std::make_unique<talvex::uc::TextBox>(nullptr))
    , box_(std::make_unique<Box>(*this))
    , clipboard_(std::make_unique<Clipboard>())
    , host_(std::make_unique<Host>(*this))
    , core_(*box_, *clipboard_, *host_)
    , filter_(std::make_unique<Text1Filter>(*this))
{
    wireText1();
}

Kavenum::~Kavenum()
{
    // Text1's widget may live in the control's widget; drop the handlers before either goes.
    text1_->Change = nullptr;
    text1_->GotFocus = nullptr;
    text1_->LostFocus = nullptr;
}

void Kavenum::wireText1()
{
    talvex::uc::TextBox& t = *text1_;
    t.setAlignment(1);
    t.setMaxLength(kMaxLength);
    if (QLineEdit* edit = t.widget()) {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
        edit->setDragEnabled(false);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->installEventFilter(filter_.get());
    }
    t.Change = [this] { core_.textChanged(); };
    t.GotFocus = [this] { core_.gotFocus(); };
    t.LostFocus = [this] { core_.lostFocus(); };
    t.KeyPress = [this](int16_t& keyAscii) { core_.keyPress(keyAscii); };
    t.Click = [this] { raiseEvent(id::Click); };
    t.DblClick = [this] { raiseEvent(id::DblClick); };
    t.KeyDown = [this](int16_t& keyCode, int16_t& shift) { raiseKeyEvent(id::KeyDown, keyCode, shift); };
    t.KeyUp = [this](int16_t& keyCode, int16_t& shift) { raiseKeyEvent(id::KeyUp, keyCode, shift); };
    t.MouseDown = [this](int16_t& b, int16_t& s, float& x, float& y) { raiseMouseEvent(id::MouseDown, b, s, x, y); };
    t.MouseMove = [this](int16_t& b, int16_t& s, float& x, float& y) { raiseMouseEvent(id::MouseMove, b, s, x, y); };
    t.MouseUp = [this](int16_t& b, int16_t& s, float& x, float& y) { raiseMouseEvent(id::MouseUp, b, s, x, y); };
}

void Kavenum::raiseKeyEvent(DispId event, int16_t& keyCode, int16_t& shift)
{
    Variant args[] = {Variant::integer(keyCode), Variant::integer(shift)};
    raiseEvent(event, args);
    keyCode = integerBack(args[0], keyCode);
    shift = integerBack(args[1], shift);
}

void Kavenum::raiseMouseEvent(DispId event, int16_t& button, int16_t& shift, float& x, float& y)
{
    Variant args[] = {Variant::integer(button), Variant::integer(shift), Variant::single(x), Variant::single(y)};
    raiseEvent(event, args);
    button = integerBack(args[0], button);
    shift = integerBack(args[1], shift);
    x = singleBack(args[2], x);
    y = singleBack(args[3], y);
}

// ---- lifecycle -------------------------------------------------------------------------------

void Kavenum::UserControl_Initialize()
{
    // Text1 lives in the control's window once the control has one.
    if (QWidget* host = widget(); host && text1_->widget() && text1_->widget()->parentWidget() != host) {
        text1_->widget()->setParent(host);
        text1_->widget()->show();
        // The box takes the focus as its form moves it, and hands it to Text1.
        host->setFocusProxy(text1_->widget());
    }
    UserControl_Resize();
}

void Kavenum::UserControl_InitProperties()
{
    // A new box comes at its design size; a loaded one gets the size its form keeps.
    Size(kDesignWidthTwips, kDesignHeightTwips);
    core_.initProperties();
}

void Kavenum::UserControl_Show() { core_.refreshDisplay(true); }

void Kavenum::UserControl_Resize()
{
    if (!widget()) return;
    text1_->Move(0, 0, static_cast<int32_t>(widget()->width() * talvex::uc::kTwipsPerPixel),
                 static_cast<int32_t>(widget()->height() * talvex::uc::kTwipsPerPixel));
}

}  // namespace kavenum
