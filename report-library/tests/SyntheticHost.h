// A synthetic host form for the report controls' tests: a form object answering `Controls`
// (Count, Item) and `ScaleMode` late-bound, plain controls with named members (labels, lines,
// shapes ...) whose type name is their class name, and library controls hosted on sites whose
// extender answers Name, geometry in twips, Align (top docking restacks the docked controls),
// Container, Parent, Tag and Object, and hands everything else to the control. The form can be
// a design-mode host (ambient UserMode false).
#pragma once

#include "com/Object.h"
#include "usercontrol/ControlSite.h"
#include "usercontrol/UserControl.h"

#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

namespace folhara::test {

using talvex::com::ObjectRef;
using talvex::com::Variant;

// A control without a library behind it: its members are named values.
class PlainControl : public talvex::com::Object {
public:
    PlainControl(QString typeName, std::vector<std::pair<QString, Variant>> members);
    const talvex::com::TypeInfo& typeInfo() const override { return *info_; }
    Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind, std::span<Variant> args) override;
    Variant& member(const QString& name);
    // Reading this member fails (a control whose container or position cannot be read).
    void failOn(const QString& name) { failing_ << name; }

private:
    std::vector<std::pair<QString, Variant>> members_;
    std::unique_ptr<talvex::com::TypeInfo> info_;
    QStringList failing_;
};

class SyntheticForm;

// One library control on the synthetic form.
class HostedControl : public talvex::uc::ControlSite {
public:
    HostedControl(SyntheticForm& form, std::shared_ptr<talvex::uc::UserControl> control, QString name,
                  ObjectRef container);
    ~HostedControl() override;

    talvex::uc::UserControl& control() { return *control_; }
    ObjectRef extenderObject();
    const QString& name() const { return name_; }
    QStringList changed;  // PropertyChanged names in order
    QString tag;
    int16_t align = 0;

    // ControlSite
    bool ambientUserMode() const override;
    QString ambientDisplayName() const override { return name_; }
    std::shared_ptr<talvex::com::StdFont> ambientFont() const override;
    talvex::win::OleColor ambientBackColor() const override { return 0x8000000F; }
    talvex::win::OleColor ambientForeColor() const override { return 0x80000012; }
    bool ambientDisplayAsDefault() const override { return false; }
    ObjectRef extender() override { return extenderObject(); }
    void propertyChanged(talvex::uc::UserControl&, const QString& name) override { changed << name; }
    bool canPropertyChange(talvex::uc::UserControl&, const QString&) override { return true; }
    void setAccessKeys(talvex::uc::UserControl&, const QString&) override {}
    void setFocusToControl(talvex::uc::UserControl&) override {}
    talvex::win::HWND formWindow() const override { return 0; }
    bool formIsMdiChild() const override { return false; }
    ObjectRef formActiveControl() const override { return nullptr; }

private:
    class Extender;
    friend class SyntheticForm;
    SyntheticForm& form_;
    std::shared_ptr<talvex::uc::UserControl> control_;
    QString name_;
    ObjectRef container_;  // a band's extender, or null: the form
    std::shared_ptr<Extender> extender_;
};

class SyntheticForm {
public:
    explicit SyntheticForm(bool userMode = true, int widthPixels = 800, int heightPixels = 600);
    ~SyntheticForm();

    bool userMode;
    int16_t scaleMode = 1;
    bool refuseScaleMode = false;  // the form fails an assignment of its ScaleMode
    QWidget& window() { return window_; }
    ObjectRef formObject() { return formObject_; }

    // Adds a library control at the end of the collection, inside `container` (a band's
    // extender, or null: the form), at a position in twips; it is loaded from the bag, or
    // initialised as new when `bag` is null.
    template <class T>
    std::shared_ptr<T> add(const QString& name, int left, int top, int width, int height,
                           const talvex::com::PropertyBag* bag = nullptr, const ObjectRef& container = nullptr)
    {
        auto control = std::make_shared<T>();
        host(control, name, left, top, width, height, bag, container);
        return control;
    }
    // A plain control at the end of the collection.
    std::shared_ptr<PlainControl> addPlain(const QString& typeName, const QString& name,
                                           std::vector<std::pair<QString, Variant>> members,
                                           const ObjectRef& container = nullptr);

    // Any object at the end of the collection: a foreign control answering its own members.
    void addObject(const QString& name, ObjectRef object) { items_.push_back(Item{name, std::move(object), nullptr}); }

    HostedControl& hosted(const QString& name);
    ObjectRef extenderOf(const QString& name) { return hosted(name).extenderObject(); }
    int count() const { return int(items_.size()); }
    ObjectRef item(int index) const;
    int indexOf(const QString& name) const;

    // Top docking: the docked controls stand one under the other from the top in this order.
    void relayout();

private:
    friend class HostedControl;
    class FormObject;
    class Collection;
    struct Item {
        QString name;
        ObjectRef object;  // a plain control, or a library control's extender
        std::unique_ptr<HostedControl> hosted;
    };
    void host(const std::shared_ptr<talvex::uc::UserControl>& control, const QString& name, int left, int top,
              int width, int height, const talvex::com::PropertyBag* bag, const ObjectRef& container);
    void dock(HostedControl* c, bool on);
    void moveDocked(HostedControl* c, double topTwips);
    QWidget* widgetFor(const ObjectRef& container);

    QWidget window_;
    ObjectRef formObject_;
    std::vector<Item> items_;
    std::vector<HostedControl*> docked_;
};

}  // namespace folhara::test
