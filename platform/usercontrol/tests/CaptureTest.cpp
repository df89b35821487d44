// The emulated mouse capture: hover by capture, a capture given up in the middle of a drag,
// and a modal message box opened from a click.
#include "SampleControl.h"

#include "usercontrol/testing/StandaloneSite.h"
#include "win/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace talvex;
using namespace sample;

namespace {

// A neighbour that records the mouse events it receives.
class Recorder : public QWidget {
public:
    using QWidget::QWidget;
    QStringList seen;

protected:
    void mousePressEvent(QMouseEvent*) override { seen << QStringLiteral("press"); }
    void mouseReleaseEvent(QMouseEvent*) override { seen << QStringLiteral("release"); }
    void mouseMoveEvent(QMouseEvent*) override { seen << QStringLiteral("move"); }
};

struct Scene {
    QWidget form;
    uc::StandaloneSite site{&form};
    std::shared_ptr<SampleControl> control = std::make_shared<SampleControl>();
    Recorder* neighbour = new Recorder(&form);

    Scene()
    {
        form.resize(300, 100);
        neighbour->setGeometry(150, 10, 100, 60);
        neighbour->setMouseTracking(true);
        site.host(*control);
        control->widget()->setGeometry(10, 10, 100, 60);
        control->initNew();
        control->hoverByCapture = true;
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    ~Scene() { win::ReleaseCapture(); }
    QWindow* window() { return form.windowHandle(); }
    int count(const QString& prefix) const { return static_cast<int>(control->mouse.filter(prefix).size()); }
};

TEST(UcCapture, HoverCaptureFollowsThePointerOutOfTheControl)
{
    Scene s;
    QTest::mouseMove(s.window(), QPoint(50, 40));
    EXPECT_EQ(win::GetCapture(), s.control->hWnd());
    // Over the neighbour the moves still reach the captured control, which lets go.
    QTest::mouseMove(s.window(), QPoint(200, 40));
    EXPECT_TRUE(s.neighbour->seen.isEmpty()) << "the capture took the move";
    EXPECT_EQ(s.control->mouse.back(), QStringLiteral("move 0 2850,450"));
    EXPECT_EQ(win::GetCapture(), 0);
    QTest::mouseMove(s.window(), QPoint(210, 40));
    EXPECT_EQ(s.neighbour->seen, (QStringList{"move"})) << "released: the neighbour has the pointer again";
}

TEST(UcCapture, ReleasedMidDragTheRestGoesElsewhere)
{
    Scene s;
    QTest::mouseMove(s.window(), QPoint(50, 40));
    QTest::mousePress(s.window(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(s.count(QStringLiteral("down")), 1);
    // Dragging out: the control gives the capture up.
    QTest::mouseMove(s.window(), QPoint(200, 40));
    EXPECT_EQ(win::GetCapture(), 0);
    const int movesBefore = s.count(QStringLiteral("move"));
    QTest::mouseMove(s.window(), QPoint(220, 45));
    QTest::mouseRelease(s.window(), Qt::LeftButton, {}, QPoint(220, 45));
    EXPECT_EQ(s.count(QStringLiteral("up")), 0) << "the release outside raises nothing on the control";
    EXPECT_EQ(s.count(QStringLiteral("move")), movesBefore);
    EXPECT_EQ(s.neighbour->seen.filter(QStringLiteral("release")).size(), 1);

    // A press whose capture is kept: the release comes back to the control wherever it is.
    s.control->hoverByCapture = false;
    QTest::mousePress(s.window(), Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseMove(s.window(), QPoint(220, 45));
    QTest::mouseRelease(s.window(), Qt::LeftButton, {}, QPoint(220, 45));
    EXPECT_EQ(s.count(QStringLiteral("up")), 1);
}

TEST(UcCapture, ModalMessageBoxFromAClickGetsTheMouse)
{
    Scene s;
    int answer = -1;
    bool captureLostWhileOpen = false;
    s.control->onMouseUp = [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Mensagem"), QStringLiteral("Gravado."),
                        QMessageBox::Ok, &s.form);
        QTimer::singleShot(0, &box, [&] {
            captureLostWhileOpen = win::GetCapture() == 0;
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            const QPoint at = ok->mapTo(&box, ok->rect().center());
            QTest::mouseMove(box.windowHandle(), at);
            QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, at);
        });
        // Should the click never arrive, the box still closes and the test fails below.
        QTimer::singleShot(3000, &box, [&] { box.done(-2); });
        answer = box.exec();
    };
    QTest::mouseMove(s.window(), QPoint(50, 40));
    ASSERT_EQ(win::GetCapture(), s.control->hWnd());
    QTest::mouseClick(s.window(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(answer, QMessageBox::Ok);
    EXPECT_TRUE(captureLostWhileOpen) << "the modal box takes the mouse from the control";
}

}  // namespace

// Last of its file: a press sent straight to a widget leaves Qt's own pointer state behind.
TEST(UcCapture, APressElsewhereWithNoMoveBeforeItGoesWhereThePointerIs)
{
    Scene s;
    QTest::mouseMove(s.window(), QPoint(50, 40));
    ASSERT_EQ(win::GetCapture(), s.control->hWnd());
    // The pointer left the window and came back over the neighbour: the window system reports
    // an enter, then the press, and no move in between.
    const QPoint local(50, 30);
    const QPoint global = s.neighbour->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.neighbour, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s.neighbour, &release);
    EXPECT_EQ(win::GetCapture(), 0);
    EXPECT_EQ(s.count(QStringLiteral("down")), 0) << "the hover capture took a press meant for another control";
    EXPECT_EQ(s.neighbour->seen, (QStringList{"press", "release"}));
}
