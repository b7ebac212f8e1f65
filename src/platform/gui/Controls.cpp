#include "platform/gui/Controls.h"

#include <QKeyEvent>

namespace platform {

namespace {

class ReturnPress : public QObject
{
public:
    explicit ReturnPress(QPushButton* button)
        : QObject(button)
        , m_button(button)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Alt+Return and the like are left to whatever else takes them.
        if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Taken here, the key reaches neither the button's own handling, which presses an auto-default
        // button of a dialog, nor the dialog, which would press its default button as well.
        m_button->click();
        return true;
    }

private:
    QPushButton* m_button;
};

} // namespace

void pressOnReturn(QPushButton* button)
{
    button->installEventFilter(new ReturnPress(button));
}

} // namespace platform
