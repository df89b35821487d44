// StatusBar: painting the panels and their texts.
#include "StatusBar.h"

#include "com/RuntimeError.h"
#include "forms/Form.h"
#include "forms/Geometry.h"
#include "forms/Look.h"

#include <QDate>
#include <QJsonArray>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace talvex::forms {

// The view reads the owner's panels directly, as a friend, on every paint; only the once-a-minute
// repaint from its timer moves the date and time panels on.
class StatusBar::View : public QWidget {
public:
    explicit View(StatusBar& owner) : owner_(owner)
    {
        // The date panel follows the calendar while the program runs.
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        timer->start(60 * 1000);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        const auto& panels = owner_.panels_;
        // A panel with AutoSize 1 is a spring; every other panel, AutoSize 2 included, takes its
        // design width in pixels.
        int fixed = 0, springs = 0;
        for (const auto& pn : panels) {
            if (pn.autoSize == 1) ++springs;
            else fixed += pixelsFromTwips(pn.widthTwips);
        }
        // The 16 pixels left over are for the size grip. For example, a 600-pixel bar with 200
        // pixels of fixed panels and two springs gives a spare of 384, so each spring gets at
        // least 192 pixels.
        const int spare = std::max(0, width() - fixed - 16);
        int x = 0;
        for (size_t i = 0; i < panels.size(); ++i) {
            const auto& pn = panels[i];
            // A spring never shrinks below its own design width, even when its share of the spare
            // room is smaller.
            int w = pn.autoSize == 1 ? std::max(pixelsFromTwips(pn.widthTwips), springs ? spare / springs : 0)
                                     : pixelsFromTwips(pn.widthTwips);
            // Each panel keeps 2 pixels of gap to the next and a 2-pixel margin at the top.
            const QRect r(x, 2, w - 2, height() - 3);
            // Any nonzero bevel draws grey top and left edges and white bottom and right edges.
            if (pn.bevel != 0) {
                p.setPen(QColor(128, 128, 128));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(QColor(255, 255, 255));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            p.setPen(palette().color(QPalette::WindowText));
            // The text is inset 3 pixels on each side; shownText counts from 1, hence i + 1.
            p.drawText(r.adjusted(3, 0, -3, 0), int(alignmentOf(pn.alignment)), owner_.shownText(int(i) + 1));
            x += w;
        }
        // The size grip's corner.
        p.setPen(QColor(128, 128, 128));
        // Three grey diagonals, at 4, 8 and 12 pixels from the bottom-right corner.
        for (int k = 4; k < 14; k += 4) p.drawLine(width() - k, height() - 2, width() - 2, height() - k);
    }

private:
    StatusBar& owner_;
};

StatusBar::StatusBar(ControlHost& host) : Control(host, QStringLiteral("StatusBar"))
{
    setWidget(new View(*this));
    // A status bar is not a tab stop.
    tabStop_ = false;
}

// This returns a reference into panels_, so it is valid only until the vector grows. A change made
// through it is not repainted here.
StatusBar::Panel& StatusBar::Panels(int index)
{
    if (index < 1 || index > PanelCount()) com::raise(com::err::IndexOutOfBounds);
    return panels_[index - 1];
}

QString StatusBar::PanelText(int index) const
{
    if (index < 1 || index > PanelCount()) com::raise(com::err::IndexOutOfBounds);
    return panels_[index - 1].text;
}

void StatusBar::setPanelText(int index, const QString& text)
{
    // Panels does the bounds check, then the bar is repainted.
    Panels(index).text = text;
    widget()->update();
}

QString StatusBar::shownText(int index) const
{
    // at() checks the index with a standard exception, not the com error that PanelText raises.
    const Panel& pn = panels_.at(index - 1);
    switch (pn.style) {
    // Scrl and Text panels both fall to the default and show their text; Caps, Num and Ins show
    // fixed labels.
    case Date: return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Time: return QTime::currentTime().toString(QStringLiteral("HH:mm"));
    case Caps: return QStringLiteral("CAPS");
    case Num: return QStringLiteral("NUM");
    case Ins: return QStringLiteral("INS");
    default: return pn.text;
    }
}

void StatusBar::applyDesign(const QJsonObject& d)
{
    applyLook(widget(), d);
    // Panels are appended, so applying a design twice adds to the panels already there. Missing
    // keys give a width of 1440 twips and bevel 1.
    for (const auto& v : d.value(u"panels").toArray()) {
        const QJsonObject o = v.toObject();
        Panel pn;
        pn.text = o.value(u"text").toString();
        pn.widthTwips = o.value(u"width").toInt(1440);
        pn.style = o.value(u"style").toInt();
        pn.alignment = o.value(u"alignment").toInt();
        pn.autoSize = o.value(u"autoSize").toInt();
        pn.bevel = o.value(u"bevel").toInt(1);
        panels_.push_back(pn);
    }
}

}  // namespace talvex::forms
