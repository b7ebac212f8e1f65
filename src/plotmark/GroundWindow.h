#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace plotmark {

// A window of Plotmark: the suite's icon, no maximize button, the light 3-D back colour, and a
// ground picture unscaled in the top-left corner of its client area, behind every control.
class GroundWindow : public QWidget
{
    Q_OBJECT

public:
    GroundWindow(const QString& name, const QString& caption, const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace plotmark
