#include "platform/gui/DropDownCombo.h"

#include <QLineEdit>

namespace platform {

DropDownCombo::DropDownCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // QComboBox matches the text to an item when editing ends, changes the current item and reports
    // that as a pick; here typed text never picks.
    disconnect(lineEdit(), &QLineEdit::editingFinished, nullptr, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, nullptr, nullptr);
}

bool DropDownCombo::showsPick() const
{
    const int index = currentIndex();
    return index >= 0 && currentText() == itemText(index);
}

} // namespace platform
