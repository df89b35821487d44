// Label: caption, alignment, colours and the access key of its buddy.
#include "Label.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"
#include "usercontrol/ScreenFont.h"

#include <QFrame>
#include <QLabel>

namespace talvex::forms {

namespace {
// Access keys shown without a buddy: "&&" is a plain ampersand, a single "&" vanishes.
QString withoutMnemonic(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // Each "&" that has a character after it is dropped and that character is kept. "&&" gives
        // "&", "Sa&ve" gives "Save", and an "&" at the very end is kept.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}
}  // namespace

// The label's window: it takes the font object's present state before it paints, so a change
// made through the object shows.
class Label::View : public QLabel {
public:
    explicit View(Label& owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Without a font object the label keeps its current Qt font. With one, the object is read
        // again at each paint, so changes made through the shared object show.
        if (owner_.font_) {
            const QFont wanted = uc::screenFont(owner_.font_->toQFont());
            // The font is set only when it differs, so a paint with no font change does not reset
            // it.
            if (font() != wanted) setFont(wanted);
        }
        QLabel::paintEvent(e);
    }

private:
    Label& owner_;
};

Label::Label(ControlHost& host) : Control(host, QStringLiteral("Label")), label_(new View(*this))
{
    setWidget(label_);
    // Plain text keeps captions from being read as rich text.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setWordWrap(true);
    tabStop_ = false;
}

void Label::render()
{
    // With a buddy, the raw caption goes to the QLabel, which then draws and acts on the "&"
    // access key. Without one, the ampersands are stripped here.
    label_->setText(hasBuddy_ ? caption_ : withoutMnemonic(caption_));
    label_->setAlignment(horizontalAlignment(alignment_) | Qt::AlignTop);
    // Text and alignment are always updated. Sizing happens only for an auto-sized label that has
    // a widget.
    if (!autoSize_ || !widget()) return;
    // An auto-sized label fits its text: on one line, or as high as the wrapped text needs.
    const QSize fit = wordWrap_ ? QSize(label_->width(), label_->heightForWidth(label_->width())) : label_->sizeHint();
    // The fitted size is stored back in twips as well as applied to the widget.
    width_ = twipsFromPixels(fit.width()), height_ = twipsFromPixels(fit.height());
    label_->resize(fit);
}

void Label::setCaption(const QString& caption)
{
    // An unchanged caption returns without a render and without raising Change.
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

void Label::setForeColor(uint32_t ole)
{
    foreColor_ = ole;
    setRoleColor(label_, {QPalette::WindowText}, ole, false);
}

void Label::setBackColor(uint32_t ole)
{
    backColor_ = ole;
    setRoleColor(label_, {QPalette::Window}, ole, backStyle_ == 1);
}

std::shared_ptr<com::StdFont> Label::Font() const
{
    // The font object is built lazily from the label's current Qt font and cached in the mutable
    // font_. Later calls return the same shared object, which the view reads at paint.
    if (!font_) {
        const QFont f = label_->font();
        font_ = com::StdFont::create(f.family(), uc::designPoints(f), f.bold(), f.italic(), f.underline());
        font_->strikethrough = f.strikeOut();
    }
    return font_;
}

void Label::setFont(std::shared_ptr<com::StdFont> font)
{
    font_ = std::move(font);
    // A null font leaves the Qt font as it is, and the next Font() call builds a new object from
    // it.
    if (font_) label_->setFont(uc::screenFont(font_->toQFont()));
    render();
}

void Label::setWordWrap(bool on)
{
    wordWrap_ = on;
    label_->setWordWrap(on);
    render();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    render();
}

void Label::setBorderStyle(int style)
{
    // Any style other than 0 or 1 raises the error before anything changes.
    if (style != 0 && style != 1) com::raise(com::err::InvalidPropertyValue);
    borderStyle_ = style;
    label_->setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    label_->setLineWidth(1);
}

void Label::setBuddy(Control* control)
{
    QWidget* target = control ? control->focusWidget() : nullptr;
    // A buddy counts only when the control has a focus widget and the caption, at the time of this
    // call, contains an "&".
    hasBuddy_ = target != nullptr && caption_.contains(u'&');
    label_->setBuddy(hasBuddy_ ? target : nullptr);
    render();
}

void Label::applyDesign(const QJsonObject& d)
{
    caption_ = d.value(u"caption").toString();
    alignment_ = d.value(u"alignment").toInt();
    // An opaque design with its own back colour switches background filling on before applyLook
    // runs.
    if (d.value(u"backStyle").toInt(1) == 1 && d.contains(u"backColor")) label_->setAutoFillBackground(true);
    applyLook(label_, d);
    // A transparent design switches filling off after applyLook, whatever applyLook set.
    if (d.value(u"backStyle").toInt(1) == 0) label_->setAutoFillBackground(false);
    // Any design border value other than 1 becomes 0, so a design never raises the border error.
    setBorderStyle(d.value(u"borderStyle").toInt() == 1 ? 1 : 0);
    // In a design, word wrap defaults to on, while a label built in code starts with it off.
    wordWrap_ = d.value(u"wordWrap").toBool(true);
    label_->setWordWrap(wordWrap_);
    autoSize_ = d.value(u"autoSize").toBool();
    foreColor_ = oleColorOf(d.value(u"foreColor"), 0x80000012);
    backColor_ = oleColorOf(d.value(u"backColor"), 0x8000000F);
    backStyle_ = d.value(u"backStyle").toInt(1);
    // The design font replaces any cached font object.
    font_ = designFont(d);
    // render runs last, so auto size measures with the final caption, font and wrap.
    render();
}

com::Variant Label::property(QStringView name) const
{
    // Small values are returned as 16-bit integers.
    auto integer = [](int v) { return com::Variant::integer(int16_t(v)); };
    if (sameName(name, u"Caption")) return caption_;
    if (sameName(name, u"Font")) return com::ObjectRef(Font());
    // Colours are returned as signed 32-bit values, so 0x80000012 reads back as -2147483630.
    if (sameName(name, u"ForeColor")) return com::Variant(int32_t(foreColor_));
    if (sameName(name, u"BackColor")) return com::Variant(int32_t(backColor_));
    if (sameName(name, u"BackStyle")) return integer(backStyle_);
    if (sameName(name, u"Alignment")) return integer(alignment_);
    if (sameName(name, u"WordWrap")) return wordWrap_;
    if (sameName(name, u"AutoSize")) return autoSize_;
    if (sameName(name, u"BorderStyle")) return integer(borderStyle_);
    return Control::property(name);
}

void Label::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Caption")) return setCaption(v.toString());
    if (sameName(name, u"Font")) {
        const auto font = com::fontOf(v);
        if (!font) com::raise(com::err::InvalidPropertyValue);
        return setFont(font);
    }
    // Casting toLong() to uint32_t turns negative colour values read back from property() into the
    // same colour bits again.
    if (sameName(name, u"ForeColor")) return setForeColor(uint32_t(v.toLong()));
    if (sameName(name, u"BackColor")) return setBackColor(uint32_t(v.toLong()));
    if (sameName(name, u"BackStyle")) {
        // BackStyle switches background filling directly. Only 1 turns filling on; every other
        // value turns it off.
        backStyle_ = v.toInteger();
        label_->setAutoFillBackground(backStyle_ == 1);
        return;
    }
    if (sameName(name, u"Alignment")) return setAlignment(v.toInteger());
    if (sameName(name, u"WordWrap")) return setWordWrap(v.toBool());
    if (sameName(name, u"AutoSize")) return setAutoSize(v.toBool());
    if (sameName(name, u"BorderStyle")) return setBorderStyle(v.toInteger());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
