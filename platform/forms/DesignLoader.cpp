// Building a form's controls from its design.
#include "DesignLoader.h"

#include "Control.h"
#include "ControlHost.h"
#include "Geometry.h"
#include "KeyRouter.h"
#include "com/RuntimeError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace talvex::forms {

// Text that starts with "{" after trimming is taken as the design itself; anything else is a path
// opened with QFile, which also reads Qt resource paths.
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
    // Valid JSON that is not an object, such as an array, is rejected too, with the parser's
    // message (empty in that case).
    if (!doc.isObject())
        com::raise(com::err::InvalidPropertyValue,
                   QStringLiteral("Malformed form design: %1").arg(error.errorString()));
    return doc.object();
}

// Any runtime error, as well as a design without "name", gives an empty string.
QString DesignLoader::peekName(const QString& source)
{
    try {
        return read(source).value(u"name").toString();
    } catch (const com::RuntimeError&) {
        return {};
    }
}

void DesignLoader::load(const QString& source)
{
    const QJsonObject design = read(source);
    const QString formName = design.value(u"name").toString();
    QWidget* client = target_.buildWindow(design);
    ControlHost& host = target_.host();
    const QJsonArray entries = design.value(u"controls").toArray();
    for (const auto& v : entries) {
        const QJsonObject e = v.toObject();
        const QString name = e.value(u"name").toString();
        if (name.isEmpty()) com::raise(com::err::InvalidPropertyValue, QStringLiteral("A control without a name"));
        const int index = e.contains(u"index") ? e.value(u"index").toInt() : -1;
        // With an index, a control already loaded under that name and index is a duplicate;
        // without one, both lookups must find a control.
        if (host.findControl(name, index) && (index >= 0 || host.findControl(name)))
            com::raise(com::err::InvalidPropertyValue, QStringLiteral("Control '%1' appears twice").arg(name));

        Control* container = nullptr;
        QWidget* parent = client;
        const QString containerName = e.value(u"container").toString();
        // An empty container, or one named like the form (case ignored), places the control on the
        // client area.
        if (!containerName.isEmpty() && containerName.compare(formName, Qt::CaseInsensitive) != 0) {
            container = host.findControl(containerName);
            // A missing container, or one with no child area for that page, raises error 380.
            parent = container ? container->childArea(e.value(u"page").toInt()) : nullptr;
            if (!parent)
                com::raise(com::err::InvalidPropertyValue,
                           QStringLiteral("'%1' cannot hold '%2'").arg(containerName, name));
        }

        std::unique_ptr<Control> c = create(host, e, parent);
        c->name_ = name;
        c->index_ = index;
        c->container_ = container;
        // Without a "tabIndex", the tab index is the count of controls loaded so far, so design
        // order gives tab order.
        c->tabIndex_ = e.value(u"tabIndex").toInt(int(host.loadedControls().size()));
        if (e.contains(u"tabStop")) c->tabStop_ = e.value(u"tabStop").toBool();
        c->tag_ = e.value(u"tag").toString();
        if (!c->object()) c->applyDesign(e);
        if (c->widget()) {
            // Positions and sizes are in twips; a missing size defaults to 1215 by 375.
            c->Move(e.value(u"left").toInt(), e.value(u"top").toInt(), e.value(u"width").toInt(1215),
                    e.value(u"height").toInt(375));
            if (!c->object()) watchKeys(c->widget());
        }
        c->setToolTipText(e.value(u"toolTipText").toString());
        if (!e.value(u"enabled").toBool(true)) c->setEnabled(false);
        if (!e.value(u"visible").toBool(true)) c->setVisible(false);
        // Only a control with a widget can be docked, and a negative align counts as 0.
        const int align = c->widget() ? std::max(0, e.value(u"align").toInt()) : 0;
        target_.adopt(std::move(c), align);
    }

    // Links that need every control: image lists, the buddies of labels with access keys.
    for (Control* c : host.loadedControls()) c->afterLoad();
    // Runs after every afterLoad, once all controls exist and are linked.
    linkLabels(host.loadedControls());
}

}  // namespace talvex::forms
