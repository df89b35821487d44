// The small host of property pages: a dialog with one tab per page, hands every page the
// selected controls, and offers "OK", "Cancelar" and "Aplicar"; "Aplicar" is enabled while a page
// is changed. OK applies the changed pages and closes; Cancelar closes without applying.
#pragma once

#include "PropertyPage.h"

#include <QDialog>
#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace talvex::uc {

class PropertyPageDialog : public QDialog {
public:
    // `pages` are shown in order, each given `selected`; `caption` titles the dialog.
    PropertyPageDialog(std::vector<std::shared_ptr<PropertyPage>> pages, const std::vector<com::ObjectRef>& selected,
                       const QString& caption, QWidget* parent = nullptr);
    ~PropertyPageDialog() override;

    // The pages a control names (UserControl::PropertyPages), made through the class registry,
    // for the selected controls; the first selected control (its extender's Object when it is
    // an extender) names them. Error 429 for a prog-id no library serves.
    static std::vector<std::shared_ptr<PropertyPage>> pagesFor(const std::vector<com::ObjectRef>& selected);
    // Shows the pages of the first selected control modally; whether anything was applied.
    static bool open(const std::vector<com::ObjectRef>& selected, const QString& caption, QWidget* parent = nullptr);

    void applyChanges();  // the "Aplicar" button
    bool applied() const { return applied_; }
    QPushButton* applyButton() const { return applyButton_; }
    QPushButton* okButton() const { return okButton_; }
    QTabWidget* tabs() const { return tabs_; }

private:
    class PageSite;
    void changedChanged();
    std::vector<std::shared_ptr<PropertyPage>> pages_;
    std::vector<std::unique_ptr<PageSite>> sites_;
    QTabWidget* tabs_;
    QPushButton* okButton_;
    QPushButton* applyButton_;
    bool applied_ = false;
};

}  // namespace talvex::uc
