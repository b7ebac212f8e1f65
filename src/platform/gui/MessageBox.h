#pragma once

#include "platform/core/TestScript.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

// Modal message boxes without an icon. A box shown without a title of its own carries the
// program's application title.
class MessageBox
{
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };

    // Shows the box over `parent`'s window and waits for the answer.
    static Answer show(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok, const QString& title = {});

    struct Shown
    {
        QString title;
        QString text;
        Buttons buttons;
    };

    // Test mode: while a Script lives, boxes are not shown but recorded, and answered from its queue;
    // once the queue is empty a box answers Ok, or No / Cancel for a question.
    class Script : public TestScript<Script>
    {
    public:
        Script& answer(Answer answer);
        // The answer given once `meanwhile` has run: what happens elsewhere while the box waits.
        Script& answer(Answer answer, std::function<void()> meanwhile);
        const QList<Shown>& shown() const { return m_shown; }
        QStringList texts() const;
        void clear() { m_shown.clear(); }

    private:
        friend class MessageBox;
        struct Scripted
        {
            Answer answer;
            std::function<void()> meanwhile;
        };
        QList<Scripted> m_answers;
        QList<Shown> m_shown;
    };
};

} // namespace platform
