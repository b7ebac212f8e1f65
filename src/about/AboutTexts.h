#pragma once

#include "platform/ApplicationTitle.h"

#include <QString>

namespace about {

struct ProgramVersion
{
    quint16 majorVersion;
    quint16 minorVersion;
    quint16 revision;
};

// What a program's About window shows.
struct AboutTexts
{
    QString caption;
    QString title;
    ProgramVersion version;
    QString credit;
    QString feedback;
};

// Tallybook, Plotmark, Fixturepad and Cardsetter carry an About window.
AboutTexts aboutTexts(platform::Program program);

// "Version 1.0.0"
QString versionText(ProgramVersion version);

} // namespace about
