/*
 * Edits the nine fielders' codes as hexadecimal text and keeps them in the first nine bytes of one
 * field file, which stays open from the last successful Open. Open replaces the held file only
 * after its codes have been read. Save parses all nine boxes before it touches the file, and
 * writes only when every box holds a code and the file is still the one at its path. View Your
 * Field passes the boxes' raw text to a single field view, made on first use, and turns editing
 * off until that view emits leftView. Exit and the close box both end the whole program.
 */
#include "plotmark/Form1.h"

#include "about/frmAbout.h"
#include "platform/core/FileNames.h"
#include "platform/core/InPlaceFile.h"
#include "platform/gui/Controls.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "plotmark/FieldPictures.h"
#include "plotmark/Form2.h"
#include "suite/ProgramRun.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plotmark {

using platform::InPlaceFile;
using platform::MessageBox;

namespace {

// The frame around each fielder's box: Frame1(0) to Frame1(3), Frame2, Frame1(5) to Frame1(8).
const char* const frameNames[fielderCount] = {
    "Frame10", "Frame11", "Frame12", "Frame13", "Frame2", "Frame15", "Frame16", "Frame17", "Frame18",
};

// The pixel spacing unit; every gap and button offset in the window is a multiple of it.
constexpr int margin = 8;

const QString nothingSaved = QStringLiteral("\n\nNothing was saved.");

// Builds the message for a 1-based fielder whose text did not parse. An empty box gets its own
// wording. Every message ends with the note that nothing was saved, because Save stops at the
// first bad box.
QString invalidCodeMessage(int fielder, const QString& text)
{
    const QString what = text.isEmpty()
        ? QStringLiteral("Fielder %1 has no position code.").arg(fielder)
        : QStringLiteral("Fielder %1 holds \"%2\", which is not a position code.").arg(QString::number(fielder), text);
    return what + QStringLiteral(" Type a hexadecimal code from 0 to FF, such as 3A.") + nothingSaved;
}

} // namespace

Form1::Form1()
    : GroundWindow(QStringLiteral("Form1"), QStringLiteral("Wicketfall Plotmark"), fieldMap())
{

    // The map fills the top-left corner at its own size; the column stands to its right, and the
    // window keeps the size that shows both.
    auto* page = new QHBoxLayout(this);
    // SetFixedSize gives the window its layout's size hint and stops the user from resizing it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    // Only the right edge has a margin, because the map is painted at (0,0) and the spacer must
    // start there to cover it exactly.
    page->setContentsMargins(0, 0, 2 * margin, 0);
    page->setSpacing(0);
    // Reserves exactly the picture's area, so the column always starts to the right of the painted
    // map.
    page->addSpacerItem(
        new QSpacerItem(groundPictureSize.width(), groundPictureSize.height(), QSizePolicy::Fixed, QSizePolicy::Fixed));
    page->addSpacing(2 * margin);
    page->addLayout(buildColumn());

    // View and About are left out of the layout and placed by hand over the map. adjustSize runs
    // first so that width() is known: a button 120 pixels wide goes to x = 644 - 120 - 8 = 516.
    auto* view =
        platform::makeControl<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("View Your Field"));
    view->setToolTip(QStringLiteral("Click Here To View your Field"));
    view->adjustSize();
    view->move(groundPictureSize.width() - view->width() - margin, margin);
    connect(view, &QPushButton::clicked, this, &Form1::Command3_Click);

    auto* aboutButton = platform::makeControl<QPushButton>(this, QStringLiteral("Command4"), QStringLiteral("About"));
    aboutButton->adjustSize();
    aboutButton->move(groundPictureSize.width() - aboutButton->width() - margin,
                      groundPictureSize.height() - aboutButton->height() - 3 * margin);
    connect(aboutButton, &QPushButton::clicked, this, &Form1::Command4_Click);
}

Form1::~Form1() = default;

QLayout* Form1::buildColumn()
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 2 * margin, 0, margin);

    // Label1 is the heading, so the fielder labels below are numbered from Label2.
    auto* heading = platform::makeControl<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Field Position"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    column->addSpacing(margin);

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(margin);
    // Row k - 1 of the grid holds fielder k: its caption in column 0 and its framed box in column
    // 1.
    for (int k = 1; k <= fielderCount; ++k) {
        rows->addWidget(platform::makeControl<QLabel>(this, QStringLiteral("Label%1").arg(k + 1),
                                                      QStringLiteral("Fielder %1").arg(k)),
                        k - 1, 0);
        auto* frame = platform::makeControl<QFrame>(this, QString::fromLatin1(frameNames[k - 1]));
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        auto* box = platform::makeControl<QLineEdit>(frame, QStringLiteral("Text%1").arg(k));
        box->setToolTip(QStringLiteral("Click here to edit the field position"));
        box->setFixedWidth(64);
        QPalette grey = box->palette();
        grey.setColor(QPalette::Base, QColor(224, 224, 224));
        box->setPalette(grey);
        auto* inFrame = new QHBoxLayout(frame);
        inFrame->setContentsMargins(4, 4, 4, 4);
        inFrame->addWidget(box);
        rows->addWidget(frame, k - 1, 1);
        // Box k - 1 belongs to fielder k; file byte k - 1 is read into it and written from it.
        m_boxes[k - 1] = box;
    }
    column->addLayout(rows);
    column->addSpacing(2 * margin);

    // The buttons' tool tips keep their odd capitals: the game's players know them this way.
    m_open = platform::makeControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Open"));
    m_open->setToolTip(QStringLiteral("Click here to open a Field"));
    m_save = platform::makeControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Save"));
    m_save->setToolTip(QStringLiteral("Click here to Save a Field"));
    m_exit = platform::makeControl<QPushButton>(this, QStringLiteral("Command11"), QStringLiteral("Exit"));
    m_exit->setToolTip(QStringLiteral("Click here to Quit this program"));
    for (QPushButton* button : {m_open, m_save, m_exit})
        column->addWidget(button);
    column->addStretch();
    connect(m_open, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_save, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_exit, &QPushButton::clicked, this, &Form1::Command11_Click);
    return column;
}

void Form1::Command1_Click()
{
    platform::OpenFileDialog cmdia1;
    cmdia1.ShowOpen(this);
    // An empty file name ends Open with the held file and the boxes unchanged.
    if (cmdia1.FileName.isEmpty())
        return;

    const QString shownPath = platform::shownPath(cmdia1.FileName);
    auto file = std::make_unique<InPlaceFile>();
    // If this fails, the file held before stays open and the boxes keep their text, because
    // m_fieldFile is replaced only further down.
    if (!file->open(cmdia1.FileName, InPlaceFile::Missing::Create)) {
        MessageBox::show(this,
                         QStringLiteral("The field file %1 cannot be opened for reading and writing: %2.")
                             .arg(shownPath, file->errorString()));
        return;
    }
    // A file shorter than the nine codes leaves the boxes of the missing ones empty.
    const QByteArray codes = file->read(0, fielderCount);
    // A short read is an error only when the file has more bytes than came back. A 4-byte file
    // must return 4 and a 100-byte file 9; an empty or newly created file returns 0, passes, and
    // empties all nine boxes.
    if (codes.size() < std::min<qint64>(fielderCount, file->size())) {
        MessageBox::show(this,
                         QStringLiteral("The field file %1 cannot be read: %2.").arg(shownPath, file->errorString()));
        return;
    }

    // Releases the file held before, if there was one.
    m_fieldFile = std::move(file);
    for (int k = 0; k < fielderCount; ++k)
        m_boxes[k]->setText(k < codes.size() ? positionCodeText(quint8(codes[k])) : QString());
}

void Form1::Command2_Click()
{
    // Save writes only into the file of an earlier Open.
    if (!m_fieldFile) {
        MessageBox::show(this, QStringLiteral("No field file is open. Open a field file first."));
        return;
    }
    // All boxes are parsed before any check on the file, so a bad box stops Save with the file
    // unchanged.
    const std::optional<QByteArray> codes = fielderBytes();
    if (!codes)
        return;

    const QString shownPath = platform::shownPath(m_fieldFile->path());
    // Another program may have put a new file in its place; the one held open would be written for
    // no one.
    if (!m_fieldFile->isStillAtPath()) {
        MessageBox::show(this,
                         QStringLiteral("The field file %1 has been replaced or deleted since it was opened. Open it "
                                        "again before you save.")
                                 .arg(shownPath)
                             + nothingSaved);
        return;
    }
    // Writes the nine bytes at offset 0 and leaves every later byte of the file as it is. If the
    // write fails, flush is not tried; either failure is reported with the file's error text.
    if (!m_fieldFile->write(0, *codes) || !m_fieldFile->flush())
        MessageBox::show(
            this, QStringLiteral("The field cannot be saved into %1: %2.").arg(shownPath, m_fieldFile->errorString()));
}

// Checks the boxes in fielder order, so the message names the lowest-numbered bad fielder. On
// success the array holds exactly nine bytes, and codes above 0x59 are accepted.
std::optional<QByteArray> Form1::fielderBytes()
{
    QByteArray codes;
    for (int k = 1; k <= fielderCount; ++k) {
        const QString text = m_boxes[k - 1]->text();
        const std::optional<quint8> code = parsePositionCode(text);
        if (!code) {
            MessageBox::show(this, invalidCodeMessage(k, text));
            return std::nullopt;
        }
        codes.append(char(*code));
    }
    return codes;
}

// Returns the texts unparsed, so the view shows unsaved edits and decides for itself which of them
// name a place.
QStringList Form1::fielderTexts() const
{
    QStringList texts;
    for (const QLineEdit* box : m_boxes)
        texts.append(box->text());
    return texts;
}

void Form1::Command3_Click()
{
    // Editing is turned off first, so the boxes cannot change while the view shows them.
    setEditingEnabled(false);
    // The view and its single connection are made only once; later clicks reuse both, so leftView
    // never reaches leaveFieldView twice.
    if (!m_fieldView) {
        m_fieldView = std::make_unique<Form2>();
        connect(m_fieldView.get(), &Form2::leftView, this, &Form1::leaveFieldView);
    }
    // Only shows markers. The markers of the previous showing were hidden when that view closed.
    m_fieldView->FieldView(fielderTexts());
    m_fieldView->show();
    m_fieldView->raise();
    m_fieldView->activateWindow();
}

// Runs on the view's leftView signal: gives back the controls and brings the editor to the front.
void Form1::leaveFieldView()
{
    setEditingEnabled(true);
    raise();
    activateWindow();
}

// View Your Field and About are not in these lists, so they stay enabled.
void Form1::setEditingEnabled(bool enabled)
{
    for (QPushButton* button : {m_open, m_save, m_exit})
        button->setEnabled(enabled);
    for (QLineEdit* box : m_boxes)
        box->setEnabled(enabled);
}

void Form1::Command4_Click()
{
    about::showAbout(suite::Program::Plotmark);
}

void Form1::Command11_Click()
{
    suite::endProgram();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program like Exit, the field view and the About window with it.
    m_fieldFile.reset();
    // Accepted before endProgram, so this window is closing while the others are being closed.
    event->accept();
    suite::endProgram();
}

} // namespace plotmark
