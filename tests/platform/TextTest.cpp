#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, HighTableAndLatin1Bytes)
{
    const QByteArray bytes("\x80\x8a\x9f\xe9\xff Ab", 8);
    const QString text = platform::fromWindows1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€ŠŸéÿ Ab"));
    EXPECT_EQ(platform::toWindows1252(text), bytes);
}

TEST(Windows1252, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(platform::toWindows1252(QString::fromUtf8("Ωa😀b")), QByteArray("?a?b"));
    // The five undefined codes still round-trip as their control characters.
    EXPECT_EQ(platform::toWindows1252(platform::fromWindows1252("\x81\x9d")), QByteArray("\x81\x9d"));
}
