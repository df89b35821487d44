/*
 * Builds the property page's controls, lists the installed printers and carries the chosen printer
 * between that list and the first selected report control. UserControl_Initialize creates the
 * widgets when the page has a widget, then fills the list. PropertyPage_SelectionChanged shows the
 * report's NomeImpressora in the list, a user's choice marks the page changed, and
 * PropertyPage_ApplyChanges writes the choice back. loading_ is set around every selection change
 * the page makes itself, so only a user's choice marks the page changed.
 */
#include "Config.h"

#include "common/Desktop.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "printing/Printers.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUuid>

namespace folhara {

namespace com = talvex::com;
using com::Variant;

namespace {

// The library's name and version as its version information gives them.
constexpr auto kProductName = u"Folhara";
// Shown in lblInfo as the name followed by " v1.0.0".
constexpr int kVersionMajor = 1, kVersionMinor = 0, kVersionRevision = 0;

constexpr auto kDefaultPrinter = u"[Default]";
// Item data of the "[Default]" row; printers carry their 0-based index in the printer collection,
// which is never -1.
constexpr int kDefaultData = -1;
constexpr auto kTexto =
    u"Selecione uma impressora na caixa abaixo. Escolha [Default] e será utilizada a impressora padrão do Windows.";

// Places a constituent control by its position and size in twips.
void place(QWidget* w, int left, int top, int width, int height)
{
    // Integer division: at 15 twips per pixel, 4680 twips become 312 pixels and any remainder is
    // dropped. The X factor serves for heights too.
    const int tpp = talvex::uc::DrawingSurface::TwipsPerPixelX();
    w->setGeometry(left / tpp, top / tpp, width / tpp, height / tpp);
}

// The logo: a 346 x 72 picture with the library's name.
QPixmap logoPicture()
{
    QPixmap logo(346, 72);
    logo.fill(QColor(255, 255, 255));
    QPainter p(&logo);
    p.setPen(QColor(0, 64, 128));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.drawText(logo.rect(), Qt::AlignCenter, QString::fromUtf16(kProductName));
    return logo;
}

// A picture that answers a click.
class ClickableImage : public QLabel {
public:
    ClickableImage(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Fires only when the left button is released inside the picture, so dragging off before
        // release does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// A failure of the report control reaches the page's host, which has no handling of its own.
template <class F>
void reportingFailures(F&& f)
{
    // Only errors derived from std::exception are caught and reported; any other exception passes
    // on.
    try {
        f();
    } catch (const std::exception& e) {
        talvex::uc::UserControl::reportFailure(e);
    }
}

}  // namespace

const com::TypeInfo& configInterface()
{
    // Built once, on the first call, and shared by every page.
    static const com::TypeInfo info(QStringLiteral("_Config"), QUuid(QString::fromUtf16(configid::kDispatchIid)), {});
    return info;
}

const com::ClassInfo& configClass()
{
    static const com::ClassInfo info{QUuid(QString::fromUtf16(configid::kClsid)), QString::fromUtf16(configid::kProgId),
                                     &configInterface(), nullptr};
    return info;
}

Config::Config() { setCaption(caption()); }
Config::~Config() = default;

// Every late-bound call on the page raises NotSupported.
Variant Config::invoke(com::DispId, com::InvokeKind, std::span<Variant>) { com::raise(com::err::NotSupported); }

void Config::UserControl_Initialize()
{
    // Without a widget the control pointers stay null; fillPrinterList and the event handlers test
    // them and then leave the list alone.
    if (widget()) buildControls();
    fillPrinterList();
}

void Config::buildControls()
{
    QWidget* page = widget();
    page->setWindowTitle(caption());
    place(page, 0, 0, configid::kWidthTwips, configid::kHeightTwips);

    imgFolhara_ = new ClickableImage(page, [this] { imgFolhara_Click(); });
    imgFolhara_->setObjectName(QStringLiteral("img_Folhara"));
    imgFolhara_->setPixmap(logoPicture());
    imgFolhara_->setCursor(Qt::PointingHandCursor);
    place(imgFolhara_, 60, 105, 4680, 1140);

    lblInfo_ = new QLabel(page);
    lblInfo_->setObjectName(QStringLiteral("lblInfo"));
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    lblInfo_->setFont(bold);
    lblInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblInfo_, 60, 1275, 4680, 750);

    lblTexto_ = new QLabel(QString::fromUtf16(kTexto), page);
    lblTexto_->setObjectName(QStringLiteral("lblTexto"));
    lblTexto_->setWordWrap(true);
    place(lblTexto_, 120, 2160, 4230, 465);

    cmbImpressoras_ = new QComboBox(page);
    cmbImpressoras_->setObjectName(QStringLiteral("cmbImpressoras"));
    place(cmbImpressoras_, 120, 2610, 4515, 315);
    // The page widget is the connection's context, so the connection ends with it.
    QObject::connect(cmbImpressoras_, &QComboBox::currentIndexChanged, page, [this] { cmbImpressoras_Click(); });

    cmdConfig_ = new QPushButton(QStringLiteral("Organizar Seções"), page);
    cmdConfig_->setObjectName(QStringLiteral("cmdConfig"));
    cmdConfig_->setToolTip(QStringLiteral("Organiza as seções do relatório."));
    place(cmdConfig_, 2550, 3000, 2085, 435);
    QObject::connect(cmdConfig_, &QPushButton::clicked, page, [this] { cmdConfig_Click(); });
}

void Config::fillPrinterList()
{
    if (lblInfo_) {
        lblInfo_->setText(QStringLiteral("%1 v%2.%3.%4\n")
                              .arg(QString::fromUtf16(kProductName))
                              .arg(kVersionMajor)
                              .arg(kVersionMinor)
                              .arg(kVersionRevision));
    }
    if (!cmbImpressoras_) return;
    // Clearing and adding rows can emit currentIndexChanged; loading_ keeps those signals from
    // marking the page changed.
    loading_ = true;
    cmbImpressoras_->clear();
    cmbImpressoras_->addItem(QString::fromUtf16(kDefaultPrinter), kDefaultData);
    const int count = talvex::printing::Printers::count();
    // The page always opens with its list: a printer whose name cannot be read, for whatever
    // reason, is left out and the list goes on.
    for (int i = 0; i < count; ++i) {
        com::ignoringErrors<com::Tolerate::EveryException>(
            [&] { cmbImpressoras_->addItem(talvex::printing::Printers::item(i)->deviceName(), i); });
    }
    // No row is selected until a selection arrives, and applying with no row selected writes
    // nothing.
    cmbImpressoras_->setCurrentIndex(-1);
    loading_ = false;
}

com::ObjectRef Config::firstSelected() const
{
    // Only the first selected control is used; an empty selection gives null, and every caller
    // then does nothing.
    return SelectedControls().empty() ? nullptr : SelectedControls().front();
}

void Config::PropertyPage_SelectionChanged()
{
    const com::ObjectRef report = firstSelected();
    if (!report || !cmbImpressoras_) return;
    loading_ = true;
    const QString name = report->get(u"NomeImpressora").toString();
    // Row 0 is "[Default]", used for an empty name and for a name that matches no row.
    int chosen = 0;
    if (!name.isEmpty()) {
        // Exact, case-sensitive; a printer no longer installed shows "[Default]".
        for (int i = 0; i < cmbImpressoras_->count(); ++i) {
            if (cmbImpressoras_->itemText(i) == name) {
                chosen = i;
                break;
            }
        }
    }
    cmbImpressoras_->setCurrentIndex(chosen);
    loading_ = false;
}

void Config::cmbImpressoras_Click()
{
    // A user's choice marks the page changed; this handler does nothing else.
    if (!loading_) setChanged(true);
}

void Config::PropertyPage_ApplyChanges()
{
    const com::ObjectRef report = firstSelected();
    if (!report || !cmbImpressoras_) return;
    const int index = cmbImpressoras_->currentIndex();
    // Nothing selected: the report keeps its printer.
    if (index < 0) return;
    const bool isDefault = cmbImpressoras_->itemData(index).toInt() == kDefaultData;
    // "[Default]" is stored as an empty name, which PropertyPage_SelectionChanged maps back to row
    // 0.
    report->put(u"NomeImpressora", Variant(isDefault ? QString() : cmbImpressoras_->itemText(index)));
}

void Config::cmdConfig_Click()
{
    reportingFailures([&] {
        // Called late-bound on the report control; a failure is reported through
        // reportingFailures, and with no selection nothing is called.
        if (const com::ObjectRef report = firstSelected()) report->call(u"MostraSecoes");
    });
}

// The address from configid goes to the system's default action.
void Config::imgFolhara_Click() { OpenDocument(hWnd(), QString::fromUtf16(configid::kInfoAddress)); }

}  // namespace folhara
