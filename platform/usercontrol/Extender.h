// The extender: a user control as its container sees it, with the members the container adds
// (Name, Index, Visible, position and size, Container, Parent, Align, Tag, Object ...) in front
// of the control's own. One implementation with one rule set for every host; a host answers the
// small ExtenderHost interface for the control it holds. The rules:
//   - member ids: the extender's members have the ids of ExtenderMember, apart from any
//     control's own;
//   - a name clash: the extender's member hides the control's; the host passes Enabled on to a
//     control that declares its own (see ExtenderHost::setEnabled);
//   - Index of a control outside a control array: error 343; assigning Name or Index: error 382;
//   - Align outside 0 to 4: error 380;
//   - the type name is the control's class name (its dispatch interface's name without the
//     leading underscore), so late-bound code tells controls apart by it;
//   - every other member goes to the control.
#pragma once

#include "com/Object.h"

#include <optional>

namespace talvex::uc {

class ExtenderHost {
public:
    virtual ~ExtenderHost();
    enum class Edge { Left, Top, Width, Height };

    virtual QString name() const = 0;
    virtual std::optional<int> index() const = 0;  // none outside a control array
    virtual bool visible() const = 0;
    virtual void setVisible(bool on) = 0;
    virtual bool enabled() const = 0;
    // A control that declares Enabled gets the value (it enables its window itself); any other
    // control's window is enabled or disabled by the host.
    virtual void setEnabled(bool on) = 0;
    virtual bool tabStop() const = 0;
    virtual void setTabStop(bool on) = 0;
    virtual int tabIndex() const = 0;
    virtual void setTabIndex(int index) = 0;
    virtual QString toolTipText() const = 0;
    virtual void setToolTipText(const QString& text) = 0;
    virtual QString tag() const = 0;
    virtual void setTag(const QString& tag) = 0;
    // Position and size in the units of the control's form.
    virtual double geometry(Edge edge) const = 0;
    virtual void setGeometry(Edge edge, double value) = 0;
    virtual int align() const = 0;  // 0 none, 1 top, 2 bottom, 3 left, 4 right
    virtual void setAlign(int align) = 0;
    virtual com::ObjectRef container() = 0;  // the control's container, the form when it has none
    virtual com::ObjectRef parent() = 0;     // the control's form
};

// The extender's members, in their table order.
enum class ExtenderMember : com::DispId {
    Name = 0x7E000001,
    Index,
    Visible,
    Enabled,
    TabStop,
    TabIndex,
    ToolTipText,
    Left,
    Top,
    Width,
    Height,
    Container,
    Parent,
    Tag,
    Align,
    Object,
};

class ExtenderObject : public com::Object {
public:
    // `control` is the user control the extender stands for (its members answer the rest); the
    // host keeps both alive and calls hostGone() before either goes.
    ExtenderObject(ExtenderHost& host, com::Object& control);

    const com::TypeInfo& typeInfo() const override { return type_; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    // The host lets go of the control: every member then raises error 91.
    void hostGone() { host_ = nullptr, control_ = nullptr; }

    // The control its other members go to (none once the host let go), and whether an id is
    // one of the extender's own: a caller that reads the control's own members often may read
    // them from the control itself while it is there.
    com::Object* control() const { return control_; }
    static bool isOwnMember(com::DispId id)
    {
        return id >= com::DispId(ExtenderMember::Name) && id <= com::DispId(ExtenderMember::Object);
    }

    // The class name late-bound code compares: the interface name without its underscore.
    static QString classNameOf(const com::TypeInfo& type);

private:
    ExtenderHost& host() const;
    ExtenderHost* host_;
    com::Object* control_;
    com::TypeInfo type_;
};

}  // namespace talvex::uc
