#pragma once

#include <QString>

#include <string>

namespace testsupport {

// A row's description as a GoogleTest name: every run of characters other than letters and digits
// becomes one underscore ("Enter on OK" -> "Enter_on_OK").
inline std::string caseName(const QString& what)
{
    std::string name;
    for (const QChar c : what) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            name += char(c.unicode());
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

} // namespace testsupport
