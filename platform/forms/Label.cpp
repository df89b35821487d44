// Label: caption, alignment, colours and the access key of its buddy.
#include "Label.h"

#include "Form.h"
#include "Look.h"

#include <QFrame>
#include <QLabel>

namespace talvex::forms {

namespace {
// Access keys shown without a buddy: "&&" is a plain ampersand, a single "&" vanishes.
QString withoutMnemonic(const QString& caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        // An "&" followed by another character is dropped and that character kept as it is: "Save
        // && &Exit" becomes "Save & Exit". A trailing "&" stays, as nothing follows it.
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        out += caption[i];
    }
    return out;
}
}  // namespace

Label::Label(Form& form) : Control(form, QStringLiteral("Label")), label_(new QLabel)
{
    setWidget(label_);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Word wrap starts on, matching the default that applyDesign uses.
    label_->setWordWrap(true);
    // A label never takes the focus by Tab.
    tabStop_ = false;
}

void Label::render()
{
    // With a buddy, QLabel reads the "&" itself and underlines the key; otherwise the ampersands
    // are stripped here.
    label_->setText(hasBuddy_ ? caption_ : withoutMnemonic(caption_));
    // Vertical alignment is always top; only the horizontal part follows Alignment.
    label_->setAlignment(horizontalAlignment(alignment_) | Qt::AlignTop);
}

void Label::setCaption(const QString& caption)
{
    // Setting the same caption returns early, so no Change is raised for it.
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

void Label::setForeColor(uint32_t ole) { setRoleColor(label_, {QPalette::WindowText}, ole, false); }
void Label::setBackColor(uint32_t ole) { setRoleColor(label_, {QPalette::Window}, ole, true); }

void Label::setBuddy(Control* control)
{
    QWidget* target = control ? control->focusWidget() : nullptr;
    // The buddy is kept only when the caption has an "&" and the control has a focus widget;
    // otherwise it is cleared.
    hasBuddy_ = target != nullptr && caption_.contains(u'&');
    label_->setBuddy(hasBuddy_ ? target : nullptr);
    render();
}

void Label::applyDesign(const QJsonObject& d)
{
    // The caption is set directly, so loading a design raises no Change.
    caption_ = d.value(u"caption").toString();
    alignment_ = d.value(u"alignment").toInt();
    // An opaque label with a backColor fills its background before applyLook sets the colour; a
    // transparent one (backStyle 0) is turned back off after it, whatever applyLook did. A missing
    // backStyle counts as 1.
    if (d.value(u"backStyle").toInt(1) == 1 && d.contains(u"backColor")) label_->setAutoFillBackground(true);
    applyLook(label_, d);
    if (d.value(u"backStyle").toInt(1) == 0) label_->setAutoFillBackground(false);
    if (d.value(u"borderStyle").toInt() == 1) label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setWordWrap(d.value(u"wordWrap").toBool(true));
    render();
}

com::Variant Label::property(QStringView name) const
{
    if (sameName(name, u"Caption")) return caption_;
    return Control::property(name);
}

void Label::setProperty(QStringView name, const com::Variant& v)
{
    if (sameName(name, u"Caption")) return setCaption(v.toString());
    Control::setProperty(name, v);
}

}  // namespace talvex::forms
