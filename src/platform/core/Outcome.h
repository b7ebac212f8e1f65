#pragma once

#include <QString>

namespace platform {

// The result of a file operation that either succeeds or fails for a reason the user is shown.
// [[nodiscard]]: a failure that no one looks at is how a damaged pack gets reported as installed.
//
//     if (const platform::Outcome done = platform::ExtractArchive(pack, kitFolder); !done.ok())
//         MessageBox::show(pack + ": " + done.error);
struct [[nodiscard]] Outcome
{
    QString error; // a sentence saying why; empty on success

    bool ok() const { return error.isEmpty(); }

    static Outcome success() { return {}; }
    static Outcome failure(const QString& why) { return {why.isEmpty() ? QStringLiteral("Unknown failure.") : why}; }
};

} // namespace platform
