/*
 * Builds the About dialog in code. Its size and the places of its children are given in twips and
 * converted through the runtime's pixelsTowardZero. The icon is painted at run time, and OK
 * accepts the dialog. Every child is created with the dialog as its parent, so Qt deletes them
 * with it, and the public pointers stay valid as long as the dialog lives.
 */
#include "frmAbout.h"

#include "runtime/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace kavenum {

namespace {

// Being constexpr, it can only call helpers that can themselves run at compile time.
constexpr int px(int twips) { return talvex::runtime::pixelsTowardZero(twips); }

// An etched rule: a grey line over a white one two pixels wide, as the dialog's separator.
class EtchedLine : public QWidget {
public:
    explicit EtchedLine(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width(), 1, QColor(0x80, 0x80, 0x80));
        // The widget below is 3 pixels high, so the grey line fills row 0 and the white one,
        // starting at y 1 and 2 pixels tall, fills rows 1 and 2.
        p.fillRect(0, 1, width(), 2, Qt::white);
    }
};

}  // namespace

QImage frmAbout::iconImage()
{
    // The transparent fill means only the drawn note shows over the label's background.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor(0, 96, 0));
    p.setBrush(QColor(200, 232, 200));
    // The note's outline starts at (1,7) and spans 29 by 17. The coin circle is centred at (16,15)
    // with radius 5, and the 11 by 11 text box around it holds the "$".
    p.drawRect(1, 7, 29, 17);
    p.drawEllipse(QPoint(16, 15), 5, 5);
    QFont font = p.font();
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(11, 10, 11, 11), Qt::AlignCenter, QStringLiteral("$"));
    return image;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    // Fixed dialog without minimise or maximise buttons, centred on the screen.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kavenum"));
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(px(3120), px(3330));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(px(90), px(90), px(510), px(510));
    picIcon->setPixmap(QPixmap::fromImage(iconImage()));

    lblTitle = new QLabel(QStringLiteral("Kavenum"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->move(px(720), px(135));
    lblTitle->adjustSize();

    lblVersion = new QLabel(QStringLiteral("Versão: 1.0"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->move(px(720), px(405));
    lblVersion->adjustSize();

    lblDescription = new QLabel(QStringLiteral("Ocx para edição de campos monetários com extenso."), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(px(90), px(720), px(2805), px(450));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* line = new EtchedLine(this);
    line->setObjectName(QStringLiteral("Line1"));
    // Each end is converted separately and then subtracted, so the right edge lands exactly on
    // px(3060). The height is 3 raw pixels: the grey row plus the two white ones.
    line->setGeometry(px(90), px(1230), px(3060) - px(90), 3);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(1800), px(2925), px(1260), px(345));
    cmdOK->setDefault(true);  // Enter; Escape closes the dialog as the cancel button
    // The click calls cmdOK_Click, which accepts, so a modal exec returns QDialog::Accepted.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Centring uses the full screen geometry and the fixed size set above. With no primary screen,
    // the dialog keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void frmAbout::cmdOK_Click() { accept(); }

}  // namespace kavenum
