#include "gamefolder/SetupStandIn.h"

#include "gamefolder/GamePathFile.h"
#include "platform/gui/MessageBox.h"
#include "suite/ProgramRun.h"

namespace gamefolder {

SetupStandIn::SetupStandIn(GameFolderSetup::Frame frame, QString workingFolder, QWidget* mainWindow,
                           QString requestTitle)
    : m_frame(frame)
    , m_workingFolder(std::move(workingFolder))
    , m_mainWindow(mainWindow)
    , m_requestTitle(std::move(requestTitle))
{
}

SetupStandIn::~SetupStandIn() = default;

void SetupStandIn::start()
{
    if (GamePathFile(m_workingFolder).exists()) {
        m_mainWindow->show();
        return;
    }
    platform::MessageBox::show(m_mainWindow, GameFolderSetup::requestText(), platform::MessageBox::Buttons::Ok,
                               m_requestTitle);
    showSetup();
}

void SetupStandIn::showSetup()
{
    m_focusBack = m_mainWindow->focusWidget();
    m_mainWindow->hide();
    if (!m_setup) {
        m_setup = std::make_unique<GameFolderSetup>(m_frame, m_workingFolder);
        QObject::connect(m_setup.get(), &GameFolderSetup::completed, m_mainWindow, [this] { bringBackMainWindow(); });
        QWidget* mainWindow = m_mainWindow;
        QObject::connect(m_setup.get(), &GameFolderSetup::closedWithoutSetup, mainWindow, [mainWindow] {
            // Without its main window the program would run on with no window at all.
            if (!mainWindow->isVisible())
                suite::endProgram();
        });
    }
    m_setup->show();
}

void SetupStandIn::bringBackMainWindow()
{
    m_mainWindow->show();
    // A window manager may still activate the hidden window after a menu that closed over it: with its
    // focused control hidden, Qt passes the focus on to the next control, where the user's typing would
    // then go.
    if (m_focusBack)
        m_focusBack->setFocus(Qt::OtherFocusReason);
}

} // namespace gamefolder
