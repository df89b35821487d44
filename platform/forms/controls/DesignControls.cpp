// The controls a design names: the one place that makes an intrinsic or common control by its
// type name, and the links between controls made once all exist. The forms runtime declares
// these (DesignLoader.h) and never includes a control itself.
#include "forms/DesignLoader.h"

#include "CommonControls.h"
#include "Intrinsic.h"
#include "com/RuntimeError.h"
#include "forms/LibraryControl.h"

namespace talvex::forms {

std::unique_ptr<Control> DesignLoader::create(ControlHost& host, const QJsonObject& e, QWidget* parent)
{
    const QString type = e.value(u"type").toString();
    auto is = [&](const char16_t* name) { return type.compare(QStringView(name), Qt::CaseInsensitive) == 0; };
    // The type name is matched case-insensitively against each known name in turn. A name with a
    // dot goes to the library path, which returns at once and skips the reparenting below. Any
    // other unknown name raises CantCreateObject.
    std::unique_ptr<Control> c;
    if (is(u"Label")) c = std::make_unique<Label>(host);
    else if (is(u"TextBox")) c = std::make_unique<TextBox>(host, e.value(u"multiLine").toBool());
    else if (is(u"ComboBox")) c = std::make_unique<ComboBox>(host, e.value(u"style").toInt());
    else if (is(u"CheckBox")) c = std::make_unique<CheckBox>(host);
    else if (is(u"CommandButton")) c = std::make_unique<CommandButton>(host);
    else if (is(u"HScrollBar")) c = std::make_unique<ScrollBar>(host, Qt::Horizontal);
    else if (is(u"VScrollBar")) c = std::make_unique<ScrollBar>(host, Qt::Vertical);
    else if (is(u"Frame")) c = std::make_unique<Frame>(host);
    else if (is(u"ListBox")) c = std::make_unique<ListBox>(host);
    else if (is(u"PictureBox")) c = std::make_unique<PictureBox>(host, false);
    else if (is(u"Image")) c = std::make_unique<PictureBox>(host, true);
    else if (is(u"Line")) c = std::make_unique<Line>(host);
    else if (is(u"Shape")) c = std::make_unique<Shape>(host);
    else if (is(u"Timer")) c = std::make_unique<Timer>(host);
    else if (is(u"DriveListBox")) c = std::make_unique<DriveListBox>(host);
    else if (is(u"DirListBox")) c = std::make_unique<DirListBox>(host);
    else if (is(u"FileListBox")) c = std::make_unique<FileListBox>(host);
    else if (is(u"MaskedEdit")) c = std::make_unique<MaskedEdit>(host);
    else if (is(u"ListView")) c = std::make_unique<ListView>(host);
    else if (is(u"DTPicker")) c = std::make_unique<DTPicker>(host);
    else if (is(u"SSTab")) c = std::make_unique<SSTab>(host);
    else if (is(u"StatusBar")) c = std::make_unique<StatusBar>(host);
    else if (is(u"Toolbar")) c = std::make_unique<Toolbar>(host);
    else if (is(u"ImageList")) c = std::make_unique<ImageList>(host);
    else if (is(u"Menu")) c = std::make_unique<MenuItem>(host);
    else if (type.contains(u'.')) return createLibraryControl(host, type, e, parent);
    else com::raise(com::err::CantCreateObject, QStringLiteral("Unknown control type '%1'").arg(type));
    // Only a control that has a widget is put under the parent, and only when a parent is given.
    if (c->widget() && parent) c->widget()->setParent(parent);
    return c;
}

void DesignLoader::linkLabels(const std::vector<Control*>& controls)
{
    // A label whose caption contains '&' gets as its buddy the focusable control with the smallest
    // TabIndex above its own. For a label at 2 and boxes at 5 and 3, the box at 3 is chosen. On
    // equal indexes the strict comparison keeps the first one found. If none qualifies, the buddy
    // is set to null.
    for (Control* c : controls) {
        auto* label = dynamic_cast<Label*>(c);
        if (!label || !label->Caption().contains(u'&')) continue;
        Control* buddy = nullptr;
        for (Control* other : controls)
            if (other->canFocus() && other->TabIndex() > label->TabIndex()
                && (!buddy || other->TabIndex() < buddy->TabIndex()))
                buddy = other;
        label->setBuddy(buddy);
    }
}

}  // namespace talvex::forms
