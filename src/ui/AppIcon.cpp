/*
 * Draws the program's artwork, a list of shapes laid out on a 16-unit grid, at any pixel size, and
 * bakes it into icons of five sizes. PaintArtwork fills each shape in turn. ArtworkIcon can first
 * paint a rim under the shapes, so the rim shows only as a border around their joined outline.
 * AppIcon takes no rim; TabIcon does.
 */
#include "ui/AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelvane::ui {

namespace {

// Scales grid units to pixels. At size 24 the unit is 1.5, so a shape at X 2 that is 4 wide covers
// pixels 3 to 9.
QRectF Area(const ArtworkShape& shape, qreal unit)
{
    return {shape.X * unit, shape.Y * unit, shape.Width * unit, shape.Height * unit};
}

// The outline of all the shapes together, widened by the rim: drawn under the shapes, only the rim shows.
void PaintRim(QPainter& painter, std::span<const ArtworkShape> shapes, int size)
{
    const qreal unit = size / 16.0;
    QPainterPath outline;
    for (const ArtworkShape& shape : shapes) {
        QPainterPath part;
        switch (shape.Shape) {
        case ArtworkShape::Kind::Rectangle:
            part.addRect(Area(shape, unit));
            break;
        case ArtworkShape::Kind::RoundedRectangle:
            part.addRoundedRect(Area(shape, unit), shape.Radius * unit, shape.Radius * unit);
            break;
        case ArtworkShape::Kind::Ellipse:
            part.addEllipse(Area(shape, unit));
            break;
        }
        outline = outline.united(part);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor rim = QColor::fromRgb(static_cast<QRgb>(TabPictureRimRgb));
    // The pen is centred on the outline, so only half its width falls outside the shapes; twice
    // the rim width leaves exactly the rim showing around them.
    painter.setPen(QPen(rim, 2 * TabPictureRimWidth * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(rim);
    painter.drawPath(outline);
    painter.restore();
}

QIcon ArtworkIcon(std::span<const ArtworkShape> shapes, bool rim)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        if (rim) {
            PaintRim(painter, shapes, size);
        }
        PaintArtwork(painter, shapes, size);
        // Painting must be finished before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

void PaintAppArtwork(QPainter& painter, int size)
{
    PaintArtwork(painter, AppArtwork(), size);
}

void PaintArtwork(QPainter& painter, std::span<const ArtworkShape> shapes, int size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal unit = size / 16.0;
    // Shapes are filled in list order, so a later shape covers an earlier one where they overlap.
    for (const ArtworkShape& shape : shapes) {
        painter.setBrush(QColor::fromRgb(static_cast<QRgb>(shape.Rgb)));
        const QRectF area = Area(shape, unit);
        switch (shape.Shape) {
        case ArtworkShape::Kind::Rectangle:
            painter.drawRect(area);
            break;
        case ArtworkShape::Kind::RoundedRectangle:
            painter.drawRoundedRect(area, shape.Radius * unit, shape.Radius * unit);
            break;
        case ArtworkShape::Kind::Ellipse:
            painter.drawEllipse(area);
            break;
        }
    }
}

QIcon AppIcon()
{
    return ArtworkIcon(AppArtwork(), false);
}

QIcon TabIcon(TabPicture tab)
{
    return ArtworkIcon(TabArtwork(tab), true);
}

} // namespace kelvane::ui
