// FormObject: the form as late-bound code sees it (a library control's Extender.Parent): its
// name and caption, its Controls collection, its scale (ScaleMode, ScaleLeft, ScaleTop,
// ScaleWidth, ScaleHeight), its size, and the members the focus watchers read (ActiveControl,
// MDIChild, hWnd). One object per form, handed out again on every read.
#pragma once

#include "ControlHost.h"

#include "com/Object.h"

#include <QSize>
#include <QString>

namespace talvex::forms {

class ControlsCollection;
class FormScale;

class FormObject : public com::Object {
public:
    // What the object reads and sets of its form: the form as its controls see it, and its
    // name, caption, scale and outer position and size (twips; reading one loads the form).
    class Subject : public ControlHost {
    public:
        virtual const QString& Name() const = 0;
        virtual QString Caption() = 0;
        virtual void setCaption(const QString& caption) = 0;
        virtual FormScale& scale() = 0;
        virtual QSize clientTwips() const = 0;
        virtual int Left() = 0;
        virtual int Top() = 0;
        virtual int Width() = 0;
        virtual int Height() = 0;
        virtual void setLeft(int twips) = 0;
        virtual void setTop(int twips) = 0;
        virtual void setWidth(int twips) = 0;
        virtual void setHeight(int twips) = 0;
        virtual bool Visible() = 0;

    protected:
        ~Subject() = default;
    };

    explicit FormObject(Subject& form) : form_(&form) {}
    const com::TypeInfo& typeInfo() const override;
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;
    void formGone();

private:
    Subject& form() const;
    Subject* form_;
    std::shared_ptr<ControlsCollection> controls_;
};

}  // namespace talvex::forms
