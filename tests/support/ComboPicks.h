#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

namespace testsupport {

// Picks the item in `row` of a pick-only list as a keyboard user does: opens the list, moves to the
// item and presses Enter. The list reports the pick (activated) even when the item was chosen already.
void pickItem(QComboBox* list, int row);
// The same for the item whose text is `text`; fails the test when there is none.
void pickItem(QComboBox* list, const QString& text);

// Replaces the text of a list that can be typed into, or of a text box, as a user types it: the window
// active, the focus in the box, its text selected, then one key press a character. The focus stays in
// the box: a test moves it on as a user does, by clicking the next control.
void typeText(QComboBox* list, const QString& text);
void typeText(QLineEdit* box, const QString& text);

} // namespace testsupport
