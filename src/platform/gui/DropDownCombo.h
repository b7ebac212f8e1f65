#pragma once

#include <QComboBox>

namespace platform {

// A drop-down list whose text can also be typed. Only a pick chooses an item and reports it
// (activated): a click or Return in the open list, the arrow keys or the wheel on the closed one.
// Typed text stays exactly as typed: it is neither completed nor matched to an item, not even when
// editing ends (Return, or the focus moving on), so it picks nothing and the current item stays.
class DropDownCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DropDownCombo(QWidget* parent = nullptr);

    // Whether the text shown is that of a picked item, and not text typed over it.
    bool showsPick() const;
};

} // namespace platform
