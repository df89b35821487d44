// The renderer: one control of a band into at most one item of the run's page store, at the
// band's place on the page, with one routine per kind of control (told apart by its type name
// once per run): report fields and labels become texts, lines and shapes their items, images,
// picture boxes and any other control pictures saved as bitmap files of the page store. Before
// anything is written the host sees the control in `FormatarControle` and may still change it,
// so every value is read after that event, at every call.
#pragma once

#include "BoundControl.h"
#include "FieldText.h"
#include "controls/LayoutTables.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace talvex::printing {
class Printer;
}

namespace folhara {

class FlxFile;
class HostControls;
class ReportMain;

// A control's BorderStyle to the pen style the page store keeps: 0 transparent -> 5 null pen,
// 1 solid -> 0, 2 dash -> 1, 3 dot -> 2, 4 dash-dot -> 3, 5 dash-dot-dot -> 4, 6 and above
// (inside solid) -> 6 inside frame.
int16_t EstiloCaneta(int16_t borderStyle);

// The system colour of window text becomes black; every other colour stays as it is.
int32_t CorEfetiva(int32_t color);

// The kinds of band control, by type name compared exactly.
enum class ControlKind : uint8_t { ReportField, Label, Line, Shape, Image, PictureBox, Foreign };
ControlKind controlKindOf(QStringView typeName);

class BandRenderer {
public:
    // What the renderer needs of the run it draws for: the values of the current record, the
    // report (its events and scratch surface), the host's controls, the page store of the
    // current pass and the printer the pages are laid out for.
    class Run : public ValueSource {
    public:
        virtual ReportMain& report() = 0;
        virtual HostControls& hostControls() = 0;
        virtual FlxFile& pageStore() = 0;
        virtual talvex::printing::Printer& printer() = 0;
    };

    explicit BandRenderer(Run& run);
    ~BandRenderer();
    BandRenderer(const BandRenderer&) = delete;
    BandRenderer& operator=(const BandRenderer&) = delete;

    // The control of `info` at the band position (x, y), in twips; then pending events run once.
    void render(ControleInfo& info, double y, double x);
    // The page store went (a rebuild): the picture files it held went with it.
    void forgetSavedPictures() { savedPictures_.clear(); }

private:
    struct Control {
        BoundControl bound;
        ControlKind kind = ControlKind::Foreign;
    };
    Control& control(int16_t indice);
    // FormatarControle(Controle, Valor): the object the host hands back (itself unless changed).
    talvex::com::ObjectRef formatar(Control& c, const QString& valor);
    // That object bound: the control's own binding when it is the control, else `spare`.
    BoundControl& handedBack(Control& c, talvex::com::ObjectRef object, BoundControl& spare);

    void text(Control& c, double y, double x);
    void line(Control& c, double y, double x);
    void shape(Control& c, double y, double x);
    void image(Control& c, ControleInfo& info, double y, double x);
    void pictureBox(Control& c, ControleInfo& info, double y, double x);
    void foreign(Control& c, double y, double x);

    // The row of a picture item: `placed` gives the position, the control the size.
    talvex::com::Variant pictureRow(Control& c, BoundControl& placed, bool stretch, const QString& path, double y,
                                    double x);
    QSize printerDots(BoundControl& c);
    QSize screenPixels(BoundControl& c);
    // The picture file of a surface's image, one per content and run.
    QString savedPicture(const QImage& image);

    Run& run_;
    std::vector<std::unique_ptr<Control>> controls_;  // by Indice, bound at their first output
    MemberIds fontIds_;
    std::vector<std::pair<QByteArray, QString>> savedPictures_;  // content digest, file
};

}  // namespace folhara
