#pragma once

#include "platform/gui/Twips.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace platform {

// A window's controls keep their designer names as object names ("Command1", "cmbName3"), so that
// tests and readers find each by the name the window's description gives it.
template <typename Control, typename... Args> Control* makeControl(QWidget* parent, const QString& name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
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
