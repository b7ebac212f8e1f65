#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace tallybook {

// A label that reports a click while it is enabled, as the squad's names do.
class NameLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }
};

} // namespace tallybook
