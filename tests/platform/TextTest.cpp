#include "platform/core/Windows1252.h"
#include "support/Printers.h"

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

TEST(Windows1252, EveryHighByteRoundTrips)
{
    // 0x80 to 0xFF as the code page shows them; the five codes it leaves undefined read as their Latin-1
    // controls; the no-break space and the soft hyphen are escapes so that they can be seen.
    const QByteArray bytes("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f"
                           "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f"
                           "\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf"
                           "\xb0\xb1\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf"
                           "\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf"
                           "\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xdb\xdc\xdd\xde\xdf"
                           "\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef"
                           "\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff",
                           128);
    const QString text = QString::fromUtf16(u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"
                                            u"\u0090‘’“”•–—˜™š›œ\u009DžŸ"
                                            u"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯"
                                            u"°±²³´µ¶·¸¹º»¼½¾¿"
                                            u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"
                                            u"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
                                            u"àáâãäåæçèéêëìíîï"
                                            u"ðñòóôõö÷øùúûüýþÿ");
    ASSERT_EQ(bytes.size(), 128);
    ASSERT_EQ(text.size(), 128);
    EXPECT_EQ(platform::fromWindows1252(bytes), text);
    EXPECT_EQ(platform::toWindows1252(text), bytes);
}
