/*
 * Shows a modal box or, while a Script is active, records it and answers from the Script's queue.
 * A box without a title takes applicationTitle. Without a Script, reportUnscriptedUse is asked
 * first, and when it returns true the default answer comes back without a box.
 */
#include "platform/gui/MessageBox.h"

#include "platform/core/ApplicationTitle.h"

#include <QMessageBox>

namespace platform {

namespace {

// The answer when nobody chooses: Ok for a lone Ok button, otherwise the refusing button, so an
// unanswered question never confirms.
MessageBox::Answer defaultAnswer(MessageBox::Buttons buttons)
{
    switch (buttons) {
    case MessageBox::Buttons::Ok:
        return MessageBox::Answer::Ok;
    case MessageBox::Buttons::OkCancel:
        return MessageBox::Answer::Cancel;
    case MessageBox::Buttons::YesNo:
        return MessageBox::Answer::No;
    }
    return MessageBox::Answer::Ok;
}
} // namespace

MessageBox::Answer MessageBox::show(QWidget* parent, const QString& text, Buttons buttons, const QString& title)
{
    const QString caption = title.isEmpty() ? applicationTitle() : title;
    if (Script* script = Script::active()) {
        // The box is recorded before any answer is taken, so shown() lists it even when the queue
        // is empty.
        script->m_shown.append({caption, text, buttons});
        if (script->m_answers.isEmpty())
            return defaultAnswer(buttons);
        const Script::Scripted next = script->m_answers.takeFirst();
        // `meanwhile` runs before its answer is returned, standing for work done elsewhere while a
        // real box would wait.
        if (next.meanwhile)
            next.meanwhile();
        return next.answer;
    }
    if (reportUnscriptedUse(QStringLiteral("message box"), text))
        return defaultAnswer(buttons);

    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Cancel, Escape or the close button end up here: Ok for a lone Ok button, otherwise
        // Cancel or No.
        return buttons == Buttons::Ok ? Answer::Ok : defaultAnswer(buttons);
    }
}

MessageBox::Script& MessageBox::Script::answer(Answer answer)
{
    return this->answer(answer, {});
}

MessageBox::Script& MessageBox::Script::answer(Answer answer, std::function<void()> meanwhile)
{
    m_answers.append({answer, std::move(meanwhile)});
    return *this;
}

QStringList MessageBox::Script::texts() const
{
    QStringList result;
    for (const Shown& box : m_shown)
        result.append(box.text);
    return result;
}

} // namespace platform
