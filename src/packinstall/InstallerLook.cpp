/*
 * Paints and colours the installers' windows: the palettes for the window and its captions, a
 * banner with the icon, name and line on a dark gradient, and a striped ground with a pitch. Each
 * picture is drawn into a pixmap of the requested size and shown through makePicture, which places
 * a label at a fixed pixel position, sized to the pixmap.
 */
#include "packinstall/InstallerLook.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Icons.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace packinstall {

namespace {

const QColor windowOrange(252, 152, 4);
const QColor captionOrange(251, 153, 0);

} // namespace

void setInstallerBackground(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, windowOrange);
    window->setPalette(palette);
    // Auto-fill is needed for the Window colour to be painted behind a child widget.
    window->setAutoFillBackground(true);
}

QFont boldFont(const QString& family, qreal pointSize)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

void setCaptionLook(QLabel* label, const QString& family, qreal pointSize)
{
    label->setFont(boldFont(family, pointSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, captionOrange);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Auto-fill lets the caption's orange show behind the white text.
    label->setAutoFillBackground(true);
}

QPixmap bannerPicture(const QSize& size, const QString& name, const QString& line)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));

    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x6E, 0x1A, 0x08));
    sky.setColorAt(1, QColor(0xB8, 0x42, 0x06));
    painter.fillRect(area, sky);
    // A white crease along the foot, as on a pitch.
    painter.fillRect(QRectF(0, area.height() - 5, area.width(), 2), QColor(0xFF, 0xF4, 0xE0));

    // The icon is at most 48 pixels and leaves at least 16 pixels of height spare: a 64-pixel
    // banner gives a 48-pixel icon, a 50-pixel banner a 34-pixel one.
    const int iconSide = qMin(48, size.height() - 16);
    const QPixmap icon = platform::suiteIcon().pixmap(iconSide, iconSide);
    // The icon is centred in the part above the crease band: for a height of 64 and a side of 48,
    // the top is (64-5-48)/2 = 5.5.
    const qreal iconTop = (area.height() - 5 - iconSide) / 2;
    painter.drawPixmap(QPointF(12, iconTop), icon);

    const qreal textLeft = 12 + iconSide + 12;
    const QRectF textArea(textLeft, 4, area.width() - textLeft - 8, area.height() - 12);
    QFont title(QStringLiteral("Book Antiqua"));
    title.setBold(true);
    // Text scales with the banner: a height of 64 gives a 19-pixel name and a 9-pixel line below
    // it, with floors of 12 and 9 pixels.
    title.setPixelSize(qMax(12, size.height() * 3 / 10));
    painter.setFont(title);
    painter.setPen(Qt::white);
    // The name sits at the foot of the upper 58% of the text area and the line at the top of the
    // lower 40%, which leaves a gap between them.
    const QRectF nameArea = textArea.adjusted(0, 0, 0, -textArea.height() * 0.42);
    painter.drawText(nameArea, Qt::AlignLeft | Qt::AlignBottom, name);

    QFont small = title;
    small.setBold(false);
    small.setItalic(true);
    small.setPixelSize(qMax(9, size.height() / 7));
    painter.setFont(small);
    painter.setPen(QColor(0xFF, 0xDC, 0xA8));
    const QRectF lineArea = textArea.adjusted(0, textArea.height() * 0.6, 0, 0);
    painter.drawText(lineArea, Qt::AlignLeft | Qt::AlignTop, line);
    return picture;
}

QPixmap groundPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // Mown stripes across the outfield.
    const int stripes = 8;
    for (int i = 0; i < stripes; ++i) {
        const QColor green = i % 2 ? QColor(0x3F, 0x8A, 0x2E) : QColor(0x4C, 0x9C, 0x37);
        // Each stripe is one pixel wider than an eighth of the width, so rounding leaves no gap
        // between neighbouring stripes.
        painter.fillRect(QRectF(qreal(size.width()) * i / stripes, 0, qreal(size.width()) / stripes + 1, size.height()),
                         green);
    }

    // The pitch lies along the picture, its creases and stumps at both ends.
    const qreal height = size.height() * 0.36;
    const QRectF pitch(size.width() * 0.12, (size.height() - height) / 2, size.width() * 0.76, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD9, 0xC2, 0x8C));
    painter.drawRoundedRect(pitch, 3, 3);
    painter.setPen(QPen(Qt::white, 1.5));
    // Each crease is 8% in from its end of the pitch, and its stumps are three points 3 pixels
    // apart, 4 pixels beyond the crease toward that end.
    for (const qreal end : {pitch.left() + pitch.width() * 0.08, pitch.right() - pitch.width() * 0.08}) {
        painter.drawLine(QPointF(end, pitch.top() + 2), QPointF(end, pitch.bottom() - 2));
        painter.setPen(QPen(QColor(0xE8, 0xC7, 0x7A), 2.5));
        for (const qreal offset : {-3.0, 0.0, 3.0})
            painter.drawPoint(QPointF(end + (end < pitch.center().x() ? -4 : 4), pitch.center().y() + offset));
        // The stumps' pen is swapped back so the next crease is drawn white.
        painter.setPen(QPen(Qt::white, 1.5));
    }
    return picture;
}

QLabel* makePicture(QWidget* parent, const QString& name, const QPixmap& picture, const QPoint& topLeft)
{
    auto* label = platform::makeControl<QLabel>(parent, name);
    label->setPixmap(picture);
    label->setGeometry(QRect(topLeft, picture.size()));
    return label;
}

} // namespace packinstall
