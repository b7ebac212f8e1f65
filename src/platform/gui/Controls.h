#pragma once

#include "platform/gui/Twips.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace platform {

// Return and the keypad's Enter press `button` while it has the keyboard focus, as in Windows, where
// Space alone would in Qt; once, also where a dialog's default button would take the key too.
void pressOnReturn(QPushButton* button);

// A window's controls keep their designer names as object names ("Command1", "cmbName3"), so that
// tests and readers find each by the name the window's description gives it. A push button made here
// takes Return as a Windows button does.
template <typename Control, typename... Args> Control* makeControl(QWidget* parent, const QString& name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    if constexpr (std::is_base_of_v<QPushButton, Control>)
        pressOnReturn(control);
    return control;
}

// The same, placed at `place` given in twips (left, top, width, height).
template <typename Control, typename... Args>
Control* makeControlAt(QWidget* parent, const QString& name, const QRect& place, Args&&... args)
{
    Control* control = makeControl<Control>(parent, name, std::forward<Args>(args)...);
    control->setGeometry(twipsRect(place));
    return control;
}

} // namespace platform
