#pragma once

#include <QString>

class QComboBox;

namespace testsupport {

// Picks the item in `row` of a pick-only list as a keyboard user does: opens the list, moves to the
// item and presses Enter. The list reports the pick (activated) even when the item was chosen already.
void pickItem(QComboBox* list, int row);
// The same for the item whose text is `text`; fails the test when there is none.
void pickItem(QComboBox* list, const QString& text);

} // namespace testsupport
