/*
 * Shows a program's About dialog, at most one at a time per program. showAbout reuses the guarded
 * window kept for the program or builds a new one, then raises and activates it. The constructor
 * lays out the buttons, icon, labels and an etched rule in twips. The program's AboutLook chooses
 * the icon and text places, and whether the credit sits in a read-only text box or a wrapping
 * label. Form_Load then fills in the AboutTexts, and placeWindow positions the dialog. System Info
 * looks up a program path in the registry, falling back to a folder value, and either starts that
 * program or shows a message.
 */
#include "about/frmAbout.h"

#include "platform/core/FileNames.h"
#include "platform/core/OrdinaryFile.h"
#include "platform/core/Programs.h"
#include "platform/core/Registry.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Twips.h"

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace about {

namespace {

using platform::twipsRect;
using suite::Program;

// The client area in twips, which twipsSize turns into the fixed window size.
constexpr int clientWidth = 5730;
constexpr int clientHeight = 3555;

// Read control, query value, set value, create sub-key, enumerate sub-keys, notify, create link:
// a user who may only read the key is refused, and the key counts as missing.
constexpr quint32 keyAccess = 0x2003F;
// The most bytes asked for when a registry value is read.
constexpr int valueBufferSize = 1024;

const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");
const QString programKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString folderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// Combines a corner taken from the program's look with a size fixed per control, all in twips.
QRect placed(QPoint topLeft, int width, int height)
{
    return twipsRect(topLeft.x(), topLeft.y(), width, height);
}

// Every label made here is top-left aligned. Of the four, only the description and the disclaimer
// wrap.
QLabel* label(QWidget* parent, const char* name, const QRect& place, bool wraps)
{
    auto* shown = new QLabel(parent);
    shown->setObjectName(QLatin1String(name));
    shown->setGeometry(place);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shown->setWordWrap(wraps);
    return shown;
}

// A grey line over a white one, two pixels thick and one pixel to the right: an etched groove.
class EtchedLine : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 1, QColor(0x80, 0x80, 0x80));
        painter.fillRect(1, 1, width() - 1, 2, Qt::white);
    }
};

// Keeps one guarded pointer per program, created empty on first use. QPointer becomes null once
// the window is deleted, so showAbout then builds a fresh one.
QPointer<frmAbout>& openWindow(Program program)
{
    static QHash<Program, QPointer<frmAbout>> windows;
    return windows[program];
}

// "Version 1.0.0"
QString versionText(suite::Version version)
{
    return QStringLiteral("Version %1.%2.%3").arg(version.major).arg(version.minor).arg(version.revision);
}

} // namespace

frmAbout::frmAbout(Program program)
    : QDialog(nullptr,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the dialog, which clears its entry in openWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::twipsSize(clientWidth, clientHeight));

    const suite::AboutLook& look = suite::programInfo(program).aboutLook;

    // Created first, so that it leads the tab order and has the focus when the window opens.
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4245, 2625, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twipsRect(4260, 3075, 1245, 345));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QLatin1String(look.pictureName));
    picIcon->setGeometry(twipsRect(look.picture));
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon->setPixmap(platform::suiteIcon().pixmap(32, 32));
    // With this flag the icon label takes the 32 by 32 pixmap's size instead of the size given in
    // the look.
    if (look.pictureSizesItself)
        picIcon->resize(picIcon->pixmap().size());

    lblTitle = label(this, "lblTitle", placed(look.titlePlace, 3885, 480), false);
    QFont titleFont = lblTitle->font();
    // The title is a quarter larger than the default font, so 8 pt becomes 10 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = label(this, "lblVersion", placed(look.versionPlace, 3885, 225), false);

    if (look.creditInTextBox) {
        Text1 = new QTextEdit(this);
        Text1->setObjectName(QStringLiteral("Text1"));
        Text1->setGeometry(placed(look.descriptionPlace, 3495, 1215));
        Text1->setReadOnly(true);
        Text1->setFrameShape(QFrame::NoFrame);
        Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QPalette menuColour = Text1->palette();
        // The base colour is set to the button colour, so the read-only box blends into the
        // dialog.
        menuColour.setColor(QPalette::Base, menuColour.color(QPalette::Button));
        Text1->setPalette(menuColour);
        // Places the text box after System Info in the tab order.
        setTabOrder(cmdSysInfo, Text1);
    } else {
        lblDescription = label(this, "lblDescription", placed(look.descriptionPlace, 3885, 1170), true);
    }

    auto* line = new EtchedLine(this);
    line->setObjectName(QStringLiteral("Line1"));
    // Runs from twips (90, 2445) to (5654, 2460). The extra pixel at the bottom gives room for the
    // white rows under the grey one.
    line->setGeometry(QRect(platform::twipsPoint(90, 2445), platform::twipsPoint(5654, 2460) + QPoint(0, 1)));

    lblDisclaimer = label(this, "lblDisclaimer", twipsRect(255, 2625, 3870, 825), true);

    setWindowIcon(suite::icon(look.windowIcon));

    // Texts are set only after every control exists, because Form_Load writes to Text1 or
    // lblDescription.
    Form_Load();
    placeWindow();
}

void frmAbout::Form_Load()
{
    // Dereferenced without a check, so the program's info must carry AboutTexts.
    const suite::AboutTexts& texts = *suite::programInfo(m_program).aboutTexts;
    setWindowTitle(texts.caption);
    lblVersion->setText(versionText(texts.version));
    lblTitle->setText(texts.title);
    // Text1 exists only when the look puts the credit in a text box; otherwise the label takes it.
    if (Text1)
        Text1->setPlainText(texts.credit);
    else
        lblDescription->setText(texts.credit);
    lblDisclaimer->setText(texts.feedback);
}

void frmAbout::placeWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window stays where Qt puts it.
    if (!screen)
        return;
    QRect client(QPoint(), size());
    if (suite::programInfo(m_program).aboutLook.centred)
        client.moveCenter(screen->geometry().center());
    else
        client.moveTopLeft(screen->geometry().topLeft() + platform::twipsPoint(2340, 1935));
    setGeometry(client);
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    QString path;
    // The program key's PATH value is tried first. The folder value is consulted only when this
    // one is absent.
    KeyValue found = GetKeyValue(platform::hkeyLocalMachine, programKey, QStringLiteral("PATH"), path);
    if (found == KeyValue::Absent) {
        // This value names the folder that holds the program. Qt takes '/' as the separator on every
        // platform, also after a folder written the Windows way.
        found = GetKeyValue(platform::hkeyLocalMachine, folderKey, QStringLiteral("MSINFO"), path);
        path += QStringLiteral("/MSINFO32.EXE");
        // A folder value that reads but has no such file counts as absent, so the message shows.
        if (found == KeyValue::Read && !platform::isOrdinaryFile(path))
            found = KeyValue::Absent;
    }
    // Shows the message when the value is absent or unreadable, or when the program fails to
    // start.
    if (found != KeyValue::Read || !platform::startProgram(path))
        platform::MessageBox::show(this, unavailable, platform::MessageBox::Buttons::Ok,
                                   suite::programInfo(m_program).title);
}

frmAbout::KeyValue frmAbout::GetKeyValue(quint32 root, const QString& keyPath, const QString& valueName, QString& value)
{
    const platform::RegistryValue read =
        platform::queryRegistryValue(root, keyPath, valueName, keyAccess, valueBufferSize);
    // Any failed query clears value and reports Absent.
    if (read.result != platform::errorSuccess) {
        value.clear();
        return KeyValue::Absent;
    }
    // An empty value reports Unreadable and leaves value as it was passed in.
    if (read.data.isEmpty())
        return KeyValue::Unreadable;

    // A string keeps its terminating 0x00 in the data; only that one byte is dropped.
    QByteArray kept = read.data;
    if (kept.endsWith('\0'))
        kept.chop(1);

    switch (read.type) {
    case platform::regSz:
        value = platform::pathFromBytes(kept);
        break;
    case platform::regDword: {
        QString text = QStringLiteral("&h") + value;
        // Appends the bytes from last to first, each in uppercase hex without padding. For bytes
        // 0A 01 and an empty value, the result is "&h1A".
        for (qsizetype i = kept.size() - 1; i >= 0; --i)
            text += QString::number(static_cast<uchar>(kept.at(i)), 16).toUpper();
        value = text;
        break;
    }
    // Other value types leave value unchanged but still report Read.
    default:
        break;
    }
    return KeyValue::Read;
}

frmAbout* showAbout(Program program)
{
    QPointer<frmAbout>& window = openWindow(program);
    // The pointer is null if no window was made yet or the last one was closed.
    if (!window)
        window = new frmAbout(program);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

frmAbout* aboutWindow(Program program)
{
    // Returns null when no About window is open for the program; none is created.
    return openWindow(program);
}

} // namespace about
