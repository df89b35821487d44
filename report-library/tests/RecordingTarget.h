// Test surfaces: a picture surface over an image, and one that also records every drawing
// call with the state it was made in.
#pragma once

#include "printing/PageCanvas.h"

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

namespace folhara::test {

// A white image of the given pixels with a canvas on it.
class ImageTarget : public talvex::printing::PageCanvas {
public:
    explicit ImageTarget(QSize pixels, QString typeName = QStringLiteral("PictureBox"), int dpi = 96);
    ~ImageTarget() override;
    // The image as drawn so far.
    QImage image();

private:
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

struct DrawCall {
    QString op;  // "line", "box", "circle", "picture", "text"
    double a = 0, b = 0, c = 0, d = 0;
    QRectF source;
    int32_t foreColor = 0;
    int drawStyle = 0, drawWidth = 0, drawMode = 0;
    int32_t fillColor = 0;
    int fillStyle = 0;
    int bkMode = 0;
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false, strikethrough = false, underline = false;
};

class RecordingTarget : public ImageTarget {
public:
    using ImageTarget::ImageTarget;
    std::vector<DrawCall> calls;

    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void circle(double x, double y, double radius, double aspect) override;
    void paintPicture(const QImage& picture, double x, double y, double width, double height,
                      const QRectF& source = {}) override;
    void contextDrawn() override;

private:
    DrawCall snapshot(const QString& op, double a, double b, double c, double d);
};

}  // namespace folhara::test
