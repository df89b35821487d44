// The property page dialog and the site its pages live on.
#include "PropertyPageDialog.h"

#include "ControlSite.h"
#include "StandardPages.h"

#include "com/ClassRegistry.h"
#include "com/RuntimeError.h"
#include "win/Window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::uc {

// A page's site: running code (UserMode True) in the dialog, without an extender or a form.
class PropertyPageDialog::PageSite : public ControlSite {
public:
    // The dialog reference only supplies formWindow's handle.
    explicit PageSite(PropertyPageDialog& dialog) : dialog_(dialog) {}

    bool ambientUserMode() const override { return true; }
    QString ambientDisplayName() const override { return {}; }
    std::shared_ptr<com::StdFont> ambientFont() const override { return com::StdFont::create(); }
    win::OleColor ambientBackColor() const override { return win::syscolor::ButtonFace; }
    win::OleColor ambientForeColor() const override { return win::syscolor::ButtonText; }
    bool ambientDisplayAsDefault() const override { return false; }
    com::ObjectRef extender() override { return nullptr; }
    void propertyChanged(UserControl&, const QString&) override {}
    bool canPropertyChange(UserControl&, const QString&) override { return true; }
    void setAccessKeys(UserControl&, const QString&) override {}
    void setFocusToControl(UserControl& control) override
    {
        QWidget* w = control.widget();
        // A focus request raises InvalidCall when the page has no widget or its widget is
        // disabled.
        if (!w || !w->isEnabled()) com::raise(com::err::InvalidCall);
        w->setFocus(Qt::OtherFocusReason);
    }
    win::HWND formWindow() const override { return win::handleOf(&dialog_); }
    bool formIsMdiChild() const override { return false; }
    com::ObjectRef formActiveControl() const override { return nullptr; }

private:
    PropertyPageDialog& dialog_;
};

// Lays out the tabs with OK, Cancel and Apply. Apply starts disabled, OK applies and then accepts,
// and Cancel rejects without applying, leaving earlier Apply results in place.
PropertyPageDialog::PropertyPageDialog(std::vector<std::shared_ptr<PropertyPage>> pages,
                                       const std::vector<com::ObjectRef>& selected, const QString& caption,
                                       QWidget* parent)
    : QDialog(parent)
    , pages_(std::move(pages))
    , tabs_(new QTabWidget)
    , okButton_(new QPushButton(QStringLiteral("OK")))
    , applyButton_(new QPushButton(QStringLiteral("Aplicar")))
{
    setWindowTitle(caption);
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    okButton_->setDefault(true);
    applyButton_->setEnabled(false);
    connect(okButton_, &QPushButton::clicked, this, [this] {
        applyChanges();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton_, &QPushButton::clicked, this, [this] { applyChanges(); });

    // Each page is attached to its own site, initialized, added as a tab, and hooked to
    // changedChanged before it gets the selection, so SelectionChanged runs on a ready page.
    // sites_ owns the sites whose raw pointers the pages hold.
    for (const auto& page : pages_) {
        auto site = std::make_unique<PageSite>(*this);
        page->attach(site.get(), nullptr);
        page->initNew();
        if (QWidget* w = page->widget()) tabs_->addTab(w, page->Caption());
        page->onChangedChanged = [this](bool) { changedChanged(); };
        sites_.push_back(std::move(site));
        page->setSelectedControls(selected);
    }
}

// Callbacks are cleared first so a terminating page cannot call back into a dialog being
// destroyed; pages already terminated are skipped.
PropertyPageDialog::~PropertyPageDialog()
{
    for (const auto& page : pages_) {
        page->onChangedChanged = nullptr;
        if (!page->isTerminated()) page->terminate();
    }
}

// Apply stays enabled while at least one page is Changed.
void PropertyPageDialog::changedChanged()
{
    bool any = false;
    for (const auto& page : pages_) any = any || page->Changed();
    applyButton_->setEnabled(any);
}

// applied_ is set once any page applies, so open reports true even if Cancel follows an Apply.
void PropertyPageDialog::applyChanges()
{
    for (const auto& page : pages_) {
        if (!page->Changed()) continue;
        page->apply();
        applied_ = true;
    }
    changedChanged();
}

// Returns no pages for an empty selection, a null first entry, or a first control that is not a
// UserControl. Otherwise the pages come from that control's PropertyPages prog ids, and a prog id
// that creates something other than a PropertyPage raises CantCreateObject.
std::vector<std::shared_ptr<PropertyPage>> PropertyPageDialog::pagesFor(const std::vector<com::ObjectRef>& selected)
{
    std::vector<std::shared_ptr<PropertyPage>> pages;
    if (selected.empty() || !selected.front()) return pages;
    const com::ObjectRef first = selectedControl(selected.front());
    auto* control = dynamic_cast<UserControl*>(first.get());
    if (!control) return pages;
    registerStandardPages();
    for (const QString& progId : control->PropertyPages()) {
        auto page = std::dynamic_pointer_cast<PropertyPage>(com::ClassRegistry::instance().create(progId));
        if (!page) com::raise(com::err::CantCreateObject, QStringLiteral("'%1' is not a property page").arg(progId));
        pages.push_back(std::move(page));
    }
    return pages;
}

// Runs the dialog modally and reports whether OK or Apply applied any page.
bool PropertyPageDialog::open(const std::vector<com::ObjectRef>& selected, const QString& caption, QWidget* parent)
{
    PropertyPageDialog dialog(pagesFor(selected), selected, caption, parent);
    dialog.exec();
    return dialog.applied();
}

}  // namespace talvex::uc
