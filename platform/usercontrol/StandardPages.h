// The platform's standard property pages: font, colour and picture. Each lists the properties of
// its standard type that the first selected control's type information declares (and that can
// be set), shows the chosen property's value, and on apply writes every value the designer
// chose into every selected control, late-bound by name. Controls name them among their
// PropertyPages(); the property page dialog makes them through the class registry, where
// registerStandardPages() serves them from this process.
#pragma once

#include "PropertyPage.h"

#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <map>

namespace talvex::uc {

namespace stdpage {
inline constexpr auto kFontProgId = u"Talvex.StandardFont";
inline constexpr auto kColorProgId = u"Talvex.StandardColor";
inline constexpr auto kPictureProgId = u"Talvex.StandardPicture";
}  // namespace stdpage

// Serves the three pages from the class registry (once per process).
void registerStandardPages();

// The control a selected object stands for: itself, or the object behind its extender.
com::ObjectRef selectedControl(const com::ObjectRef& selected);

// What the three pages share: the list of properties of one standard type, the edits made so
// far (property name to value), and applying them to every selected control.
class StandardPage : public PropertyPage {
public:
    StandardPage(com::StandardType type, const QString& caption);
    ~StandardPage() override;

    // The page's constituents, for the host and its tests.
    QComboBox* properties() const { return properties_; }

protected:
    void UserControl_Initialize() override;
    void PropertyPage_SelectionChanged() override;
    void PropertyPage_ApplyChanges() override;
    bool canGetFocus() const override { return false; }

    // Builds the editor below the property list, in `area`.
    virtual void buildEditor(QWidget* area) = 0;
    // Shows `value`, the chosen property's value, in the editor (without marking a change).
    virtual void showValue(const com::Variant& value) = 0;
    // The designer chose `value` for the property on show.
    void edit(const com::Variant& value);
    bool showing() const { return showing_; }

private:
    void propertyChosen();

    com::StandardType type_;
    QPointer<QComboBox> properties_;
    std::map<QString, com::Variant> edits_;  // by property name, in the order of the names
    bool showing_ = false;                   // the page itself fills the editor
};

class StandardColorPage : public StandardPage {
public:
    StandardColorPage();
    const com::TypeInfo& typeInfo() const override;
    // System colours first (their 0x800000nn values), then the palette's.
    QListWidget* colours() const { return colours_; }

protected:
    void buildEditor(QWidget* area) override;
    void showValue(const com::Variant& value) override;

private:
    QPointer<QListWidget> colours_;
};

class StandardFontPage : public StandardPage {
public:
    StandardFontPage();
    const com::TypeInfo& typeInfo() const override;
    // Qt's font dialog, laid into the page without its own buttons.
    QFontDialog* fontDialog() const { return fontDialog_; }

protected:
    void buildEditor(QWidget* area) override;
    void showValue(const com::Variant& value) override;

private:
    QPointer<QFontDialog> fontDialog_;
};

class StandardPicturePage : public StandardPage {
public:
    StandardPicturePage();
    const com::TypeInfo& typeInfo() const override;
    // The picture file (Enter loads it) and the button that browses for one.
    QLineEdit* fileName() const { return fileName_; }
    QPushButton* browse() const { return browse_; }
    QLabel* status() const { return status_; }

protected:
    void buildEditor(QWidget* area) override;
    void showValue(const com::Variant& value) override;

private:
    void load(const QString& path);

    QPointer<QLineEdit> fileName_;
    QPointer<QPushButton> browse_;
    QPointer<QLabel> status_;
};

}  // namespace talvex::uc
