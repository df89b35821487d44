// Building a form's controls from its design.
#include "DesignLoader.h"

#include "CommonControls.h"
#include "Form.h"
#include "Geometry.h"
#include "Intrinsic.h"
#include "KeyRouter.h"
#include "LibraryControl.h"
#include "com/RuntimeError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace talvex::forms {

QJsonObject DesignLoader::read(const QString& source)
{
    QByteArray text;
    if (source.trimmed().startsWith(u'{')) {
        text = source.toUtf8();
    } else {
        QFile f(source);
        if (!f.open(QIODevice::ReadOnly))
            com::raise(com::err::FileNotFound, QStringLiteral("File not found: %1").arg(source));
        text = f.readAll();
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (!doc.isObject())
        com::raise(com::err::InvalidPropertyValue,
                   QStringLiteral("Malformed form design: %1").arg(error.errorString()));
    return doc.object();
}

QString DesignLoader::peekName(const QString& source)
{
    try {
        return read(source).value(u"name").toString();
    } catch (const com::RuntimeError&) {
        return {};
    }
}

std::unique_ptr<Control> DesignLoader::create(Form& form, const QJsonObject& e, QWidget* parent)
{
    const QString type = e.value(u"type").toString();
    auto is = [&](const char16_t* name) { return type.compare(QStringView(name), Qt::CaseInsensitive) == 0; };
    std::unique_ptr<Control> c;
    if (is(u"Label")) c = std::make_unique<Label>(form);
    else if (is(u"TextBox")) c = std::make_unique<TextBox>(form, e.value(u"multiLine").toBool());
    else if (is(u"ComboBox")) c = std::make_unique<ComboBox>(form, e.value(u"style").toInt());
    else if (is(u"CheckBox")) c = std::make_unique<CheckBox>(form);
    else if (is(u"CommandButton")) c = std::make_unique<CommandButton>(form);
    else if (is(u"HScrollBar")) c = std::make_unique<ScrollBar>(form, Qt::Horizontal);
    else if (is(u"VScrollBar")) c = std::make_unique<ScrollBar>(form, Qt::Vertical);
    else if (is(u"Frame")) c = std::make_unique<Frame>(form);
    else if (is(u"ListBox")) c = std::make_unique<ListBox>(form);
    else if (is(u"PictureBox")) c = std::make_unique<PictureBox>(form, false);
    else if (is(u"Image")) c = std::make_unique<PictureBox>(form, true);
    else if (is(u"Line")) c = std::make_unique<Line>(form);
    else if (is(u"Shape")) c = std::make_unique<Shape>(form);
    else if (is(u"Timer")) c = std::make_unique<Timer>(form);
    else if (is(u"DriveListBox")) c = std::make_unique<DriveListBox>(form);
    else if (is(u"DirListBox")) c = std::make_unique<DirListBox>(form);
    else if (is(u"FileListBox")) c = std::make_unique<FileListBox>(form);
    else if (is(u"MaskedEdit")) c = std::make_unique<MaskedEdit>(form);
    else if (is(u"ListView")) c = std::make_unique<ListView>(form);
    else if (is(u"DTPicker")) c = std::make_unique<DTPicker>(form);
    else if (is(u"SSTab")) c = std::make_unique<SSTab>(form);
    else if (is(u"StatusBar")) c = std::make_unique<StatusBar>(form);
    else if (is(u"Toolbar")) c = std::make_unique<Toolbar>(form);
    else if (is(u"ImageList")) c = std::make_unique<ImageList>(form);
    else if (is(u"Menu")) c = std::make_unique<MenuItem>(form);
    else if (type.contains(u'.')) return createLibraryControl(form, type, e, parent);
    else com::raise(com::err::CantCreateObject, QStringLiteral("Unknown control type '%1'").arg(type));
    if (c->widget() && parent) c->widget()->setParent(parent);
    return c;
}

void DesignLoader::load(const QString& source)
{
    const QJsonObject design = read(source);
    form_.createWindow(design);
    const QJsonArray entries = design.value(u"controls").toArray();
    for (const auto& v : entries) {
        const QJsonObject e = v.toObject();
        const QString name = e.value(u"name").toString();
        if (name.isEmpty()) com::raise(com::err::InvalidPropertyValue, QStringLiteral("A control without a name"));
        const int index = e.contains(u"index") ? e.value(u"index").toInt() : -1;
        if (form_.findControl(name, index) && (index >= 0 || form_.findControl(name)))
            com::raise(com::err::InvalidPropertyValue, QStringLiteral("Control '%1' appears twice").arg(name));

        Control* container = nullptr;
        QWidget* parent = form_.client_;
        const QString containerName = e.value(u"container").toString();
        if (!containerName.isEmpty() && containerName.compare(form_.name_, Qt::CaseInsensitive) != 0) {
            container = form_.findControl(containerName);
            parent = container ? container->childArea(e.value(u"page").toInt()) : nullptr;
            if (!parent)
                com::raise(com::err::InvalidPropertyValue,
                           QStringLiteral("'%1' cannot hold '%2'").arg(containerName, name));
        }

        std::unique_ptr<Control> c = create(form_, e, parent);
        c->name_ = name;
        c->index_ = index;
        c->container_ = container;
        c->tabIndex_ = e.value(u"tabIndex").toInt(int(form_.controls_.size()));
        if (e.contains(u"tabStop")) c->tabStop_ = e.value(u"tabStop").toBool();
        c->tag_ = e.value(u"tag").toString();
        if (!c->object()) c->applyDesign(e);
        if (c->widget()) {
            c->Move(e.value(u"left").toInt(), e.value(u"top").toInt(), e.value(u"width").toInt(1215),
                    e.value(u"height").toInt(375));
            if (!c->object()) watchKeys(c->widget());
        }
        c->setToolTipText(e.value(u"toolTipText").toString());
        if (!e.value(u"enabled").toBool(true)) c->setEnabled(false);
        if (!e.value(u"visible").toBool(true)) c->setVisible(false);
        if (const int align = e.value(u"align").toInt(); align > 0 && c->widget())
            form_.aligned_.emplace_back(c.get(), align);
        form_.controls_.push_back(c.get());
        form_.owned_.push_back(std::move(c));
    }

    // Links that need every control: image lists, the buddies of labels with access keys.
    for (Control* c : form_.controls_) c->afterLoad();
    for (Control* c : form_.controls_) {
        auto* label = dynamic_cast<Label*>(c);
        if (!label || !label->Caption().contains(u'&')) continue;
        Control* buddy = nullptr;
        for (Control* other : form_.controls_)
            if (other->canFocus() && other->TabIndex() > label->TabIndex()
                && (!buddy || other->TabIndex() < buddy->TabIndex()))
                buddy = other;
        label->setBuddy(buddy);
    }
    form_.buildMenus();
    form_.layoutClient();
}

}  // namespace talvex::forms
