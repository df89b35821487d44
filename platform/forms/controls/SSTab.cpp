// SSTab: the tab row, the pages and showing the page of a control that takes the focus.
#include "SSTab.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Look.h"

#include <QJsonArray>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace talvex::forms {

// The pages cover the whole control, under the tab row, so contained controls keep their
// positions relative to the tabbed dialog's top-left corner, as they were designed.

class SSTab::View : public QWidget {
public:
    explicit View(SSTab& owner) : owner_(owner), bar_(new QTabBar(this))
    {
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        bar_->setFocusPolicy(Qt::TabFocus);
        // Each tab change shows only the chosen page and passes the page shown before it to Click.
        // The bar is raised again because the pages cover the whole control, tab row included, and
        // would otherwise hide it.
        QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int page) {
            for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->setVisible(int(i) == page);
            bar_->raise();
            const int previous = previous_;
            previous_ = page;
            owner_.raise(QStringLiteral("Click"), {com::Variant::integer(int16_t(previous))});
        });
    }

    // Each page covers the whole control, and only the first page added starts visible. Blocking
    // the bar's signals keeps the first addTab, which makes tab 0 current, from raising Click.
    void addPage(const QString& caption)
    {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        page->setVisible(pages_.empty());
        pages_.push_back(page);
        const QSignalBlocker block(bar_);
        bar_->addTab(caption);
        bar_->raise();
    }

    std::vector<QWidget*> pages_;
    // The page shown before the latest change, handed to Click as PreviousTab.
    int previous_ = 0;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The bar spans the full width at its preferred height, while the pages stay full size
        // beneath it.
        bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
        for (QWidget* p : pages_) p->setGeometry(rect());
        bar_->raise();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The frame starts one pixel above the bar's bottom, so the tab row overlaps the frame's
        // top edge.
        const int top = bar_->sizeHint().height() - 1;
        QStyleOptionTabWidgetFrame opt;
        opt.initFrom(this);
        opt.rect = QRect(0, top, width(), height() - top);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
    }

private:
    SSTab& owner_;

public:
    QTabBar* bar_;
};

SSTab::SSTab(ControlHost& host) : Control(host, QStringLiteral("SSTab")), view_(new View(*this)) { setWidget(view_); }

int SSTab::Tab() const { return view_->bar_->currentIndex(); }

void SSTab::setTab(int page)
{
    // Out-of-range pages raise the invalid-value error. Choosing the page already shown changes
    // nothing and raises no Click.
    if (page < 0 || page >= Tabs()) com::raise(com::err::InvalidPropertyValue);
    if (page != Tab()) view_->bar_->setCurrentIndex(page);
}

int SSTab::Tabs() const { return view_->bar_->count(); }
QString SSTab::TabCaption(int page) const { return view_->bar_->tabText(page); }
void SSTab::setTabCaption(int page, const QString& caption) { view_->bar_->setTabText(page, caption); }

QWidget* SSTab::childArea(int page) const
{
    // Out-of-range pages give null, meaning there is no area for that page.
    if (page < 0 || page >= int(view_->pages_.size())) return nullptr;
    return view_->pages_[page];
}

// Switches to the page whose widget contains the control, raising Click. A control on no page, or
// with no widget, leaves the tab as it is.
void SSTab::showPageOf(Control& inner)
{
    QWidget* w = inner.widget();
    for (size_t i = 0; i < view_->pages_.size(); ++i)
        if (w && view_->pages_[i]->isAncestorOf(w)) {
            setTab(int(i));
            return;
        }
}

void SSTab::applyDesign(const QJsonObject& d)
{
    applyLook(view_, d);
    for (const auto& t : d.value(u"tabs").toArray()) view_->addPage(t.toString());
    const int tab = d.value(u"tab").toInt();
    // Tab 0 is already current and shown. For another tab, the bar's signals are blocked so the
    // design raises no Click, and the page visibility and previous_ are set by hand instead.
    if (tab > 0 && tab < Tabs()) {
        const QSignalBlocker block(view_->bar_);
        view_->bar_->setCurrentIndex(tab);
        for (size_t i = 0; i < view_->pages_.size(); ++i) view_->pages_[i]->setVisible(int(i) == tab);
        view_->previous_ = tab;
    }
}

}  // namespace talvex::forms
