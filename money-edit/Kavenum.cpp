#include "Kavenum.h"

#include "AboutBox.h"
#include "KavenumIdentity.h"
#include "TextTools.h"

#include "com/RuntimeError.h"
#include "usercontrol/KeyCodes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace kavenum {

using namespace talvex::com;
using talvex::win::OleColor;

namespace {

constexpr int16_t kCtrlV = 22;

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
            case QEvent::MouseButtonRelease: return middleRelease(static_cast<QMouseEvent*>(event));
            default: return false;
            }
        } catch (const std::exception& e) {
            talvex::uc::UserControl::reportFailure(e);
            return true;
        }
    }

private:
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

// ---- members ---------------------------------------------------------------------------------

OleColor Kavenum::BackColor() const { return text1_->BackColor(); }

void Kavenum::setBackColor(OleColor color)
{
    text1_->setBackColor(color);
    PropertyChanged(QStringLiteral("BackColor"));
}

OleColor Kavenum::ForeColor() const { return text1_->ForeColor(); }

void Kavenum::setForeColor(OleColor color)
{
    text1_->setForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

bool Kavenum::Enabled() const { return text1_->Enabled(); }

void Kavenum::setEnabled(bool enabled)
{
    text1_->setEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

std::shared_ptr<StdFont> Kavenum::Font() const { return text1_->Font(); }

void Kavenum::setFont(std::shared_ptr<StdFont> font)
{
    if (!font) raise(err::InvalidPropertyValue);
    text1_->setFont(std::move(font));
    PropertyChanged(QStringLiteral("Font"));
}

int16_t Kavenum::Appearance() const { return text1_->Appearance(); }

Variant Kavenum::Sobre()
{
    frmAbout about(widget() ? widget()->window() : nullptr);
    about.exec();
    return {};
}

Variant Kavenum::ExtensoN(const Variant& nValor) const { return extensoN(nValor, core_.words()); }

// ---- dispatch --------------------------------------------------------------------------------

const TypeInfo& Kavenum::typeInfo() const { return kavenumInterface(); }

Variant Kavenum::invoke(DispId member, InvokeKind kind, std::span<Variant> args)
{
    using Word = KavenumCore::Word;
    static const DispatchMap<Kavenum> map = [] {
        DispatchMap<Kavenum> m;
        m.property(
            id::BackColor, [](Kavenum& k) { return Variant(static_cast<int32_t>(k.BackColor())); },
            [](Kavenum& k, const Variant& v) { k.setBackColor(static_cast<OleColor>(v.toLong())); });
        m.property(
            id::ForeColor, [](Kavenum& k) { return Variant(static_cast<int32_t>(k.ForeColor())); },
            [](Kavenum& k, const Variant& v) { k.setForeColor(static_cast<OleColor>(v.toLong())); });
        m.property(
            id::Enabled, [](Kavenum& k) { return Variant(k.Enabled()); },
            [](Kavenum& k, const Variant& v) { k.setEnabled(v.toBool()); });
        m.property(id::Font, [](Kavenum& k) { return Variant(ObjectRef(k.Font())); });
        m.propertyRef(id::Font, [](Kavenum& k, const Variant& v) { k.setFont(fontOf(v)); });
        m.property(
            id::Valor, [](Kavenum& k) { return Variant(k.Valor()); },
            [](Kavenum& k, const Variant& v) { k.setValor(v.toCurrency()); });
        m.property(
            id::Mascara, [](Kavenum& k) { return Variant(k.core_.mascara()); },
            [](Kavenum& k, const Variant& v) { k.core_.setMascara(v.toString()); });
        const auto word = [&m](DispId member, Word which) {
            m.property(
                member, [which](Kavenum& k) { return Variant(k.core_.word(which)); },
                [which](Kavenum& k, const Variant& v) { k.core_.setWord(which, v.toString()); });
        };
        word(id::Inteiro_Sing, Word::InteiroSing);
        word(id::Inteiro_Plur, Word::InteiroPlur);
        word(id::Decimais_Sing, Word::DecimaisSing);
        word(id::Decimais_Plur, Word::DecimaisPlur);
        m.method(id::StrTran, [](Kavenum&, std::span<Variant> a) {
            if (a.size() != 3) raiseWrongArgumentCount();
            return Variant(strTran(a[0].toString(), a[1].toString(), a[2].toString()));
        });
        m.method(id::AT, [](Kavenum&, std::span<Variant> a) {
            if (a.size() != 2) raiseWrongArgumentCount();
            return Variant::integer(at(a[0].toString(), a[1].toString()));
        });
        m.method(id::Sobre, [](Kavenum& k, std::span<Variant> a) {
            if (!a.empty()) raiseWrongArgumentCount();
            return k.Sobre();
        });
        m.property(
            id::Extenso, [](Kavenum& k) { return Variant(k.core_.extenso()); },
            [](Kavenum& k, const Variant& v) { k.core_.setExtenso(v.toString()); });
        m.method(id::ExtensoN, [](Kavenum& k, std::span<Variant> a) {
            if (a.size() != 1) raiseWrongArgumentCount();
            return k.ExtensoN(a[0]);
        });
        m.property(id::Appearance, [](Kavenum& k) { return Variant::integer(k.Appearance()); });
        m.property(
            id::CasasDec, [](Kavenum& k) { return Variant::integer(k.core_.casasDec()); },
            [](Kavenum& k, const Variant& v) { k.core_.setCasasDec(v.toInteger()); });
        return m;
    }();
    return map.invoke(*this, member, kind, args);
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

void Kavenum::UserControl_ReadProperties(const PropertyBag& bag)
{
    const auto& keys = bagKeys();
    const auto read = [&bag](const BagKey& k) { return bag.read(QStringView(k.key), k.defaultValue); };
    text1_->setBackColor(static_cast<OleColor>(read(keys[0]).toLong()));
    text1_->setForeColor(static_cast<OleColor>(read(keys[1]).toLong()));
    text1_->setEnabled(read(keys[2]).toBool());
    if (auto font = fontOf(bag.read(QStringView(keys[3].key), Variant(ObjectRef(Ambient().Font()))))) setFont(font);
    CurrencyWords words;
    words.inteiroSing = read(keys[6]).toString();
    words.inteiroPlur = read(keys[7]).toString();
    words.decimaisSing = read(keys[8]).toString();
    words.decimaisPlur = read(keys[9]).toString();
    int16_t casasDec = read(keys[11]).toInteger();
    // A negative count could never have been assigned; a bag holding one gets the default.
    if (casasDec < 0) casasDec = keys[11].defaultValue.toInteger();
    core_.restore(read(keys[4]).toCurrency(), casasDec, read(keys[5]).toString(), read(keys[10]).toString(), words);
}

void Kavenum::UserControl_WriteProperties(PropertyBag& bag)
{
    const auto& keys = bagKeys();
    const auto write = [&bag](const BagKey& k, const Variant& v) {
        bag.write(QString::fromUtf16(k.key), v, k.defaultValue);
    };
    write(keys[0], Variant(static_cast<int32_t>(BackColor())));
    write(keys[1], Variant(static_cast<int32_t>(ForeColor())));
    write(keys[2], Variant(Enabled()));
    bag.write(QString::fromUtf16(keys[3].key), Variant(ObjectRef(Font())), Variant(ObjectRef(Ambient().Font())));
    write(keys[4], Variant(core_.amount()));
    write(keys[5], Variant(core_.mascara()));
    write(keys[6], Variant(core_.words().inteiroSing));
    write(keys[7], Variant(core_.words().inteiroPlur));
    write(keys[8], Variant(core_.words().decimaisSing));
    write(keys[9], Variant(core_.words().decimaisPlur));
    write(keys[10], Variant(core_.extenso()));
    write(keys[11], Variant::integer(core_.casasDec()));
}

void Kavenum::UserControl_Show() { core_.refreshDisplay(true); }

void Kavenum::UserControl_Resize()
{
    if (!widget()) return;
    text1_->Move(0, 0, static_cast<int32_t>(widget()->width() * talvex::uc::kTwipsPerPixel),
                 static_cast<int32_t>(widget()->height() * talvex::uc::kTwipsPerPixel));
}

}  // namespace kavenum
