#pragma once

#include <QString>

namespace platform {
class DirListBox;
}

namespace testsupport {

// Clicks on the entry of a shown folder list that stands for `folder`; false when none does.
bool clickFolder(platform::DirListBox* list, const QString& folder);
bool doubleClickFolder(platform::DirListBox* list, const QString& folder);

// Opens `folder` as a user would: double clicks up the listed path to the nearest common folder,
// then down through the subfolders.
void openFolder(platform::DirListBox* list, const QString& folder);

} // namespace testsupport
