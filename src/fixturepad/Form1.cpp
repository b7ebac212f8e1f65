/*
 * Builds Fixturepad's window from the condition tables, one framed caption and list per condition,
 * and reads or writes the four condition bytes of a chosen match file in place. Open clears the
 * lists, picks a file, keeps it open in m_matchFile and selects the item that each byte stands
 * for. Save first asks saveRefusal whether writing may go ahead, then writes the chosen item's
 * byte for each condition at its offset and flushes. Every list is reached through list(), which
 * indexes m_lists by the field's designer number.
 */
#include "fixturepad/Form1.h"

#include "about/frmAbout.h"
#include "fixturepad/ConditionCodes.h"
#include "platform/core/FileNames.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Icons.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/OpenFileDialog.h"
#include "platform/gui/WindowFrame.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fixturepad {

using platform::makeControl;
using platform::MessageBox;

namespace {

const QString designFamily = QStringLiteral("MS Sans Serif");
const QString saveFailed = QStringLiteral("The changes could not be saved to %1: %2");

QLabel* centredLabel(QWidget* parent, const QString& name, const QString& text, qreal pointSize)
{
    auto* label = makeControl<QLabel>(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(platform::designFont(label->font(), designFamily, pointSize, true));
    return label;
}

// Gives every widget the width of the widest, so that they line up one under the other.
template <typename Widgets> void giveEqualWidths(const Widgets& widgets)
{
    int widest = 0;
    for (QWidget* widget : widgets)
        widest = std::max(widest, widget->sizeHint().width());
    for (QWidget* widget : widgets)
        widget->setFixedWidth(widest);
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowIcon(platform::fixturepadIcon());
    platform::removeMaximizeButton(this);

    auto* page = new QVBoxLayout(this);
    // With a fixed size the window follows its contents, and the user cannot resize it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addWidget(centredLabel(this, QStringLiteral("Label1"), QStringLiteral("Match Details"), 12));

    std::array<QLabel*, 4> captions{};
    for (const ConditionField& field : conditionFields()) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        auto* row = new QHBoxLayout(frame);
        QLabel* caption = centredLabel(frame, QStringLiteral("Label%1").arg(field.label), field.caption, 9.75);
        auto* combo = makeControl<QComboBox>(frame, QStringLiteral("Combo%1").arg(field.combo));
        for (const ConditionItem& item : field.items)
            combo->addItem(item.text);
        // No item is chosen until a file is opened, and saveRefusal treats index -1 as not yet
        // chosen.
        combo->setCurrentIndex(-1);
        row->addWidget(caption);
        row->addWidget(combo);
        page->addWidget(frame);
        // Both arrays are filled by designer number, so Combo1 to Combo4 sit at indexes 0 to 3
        // whatever order the fields come in, and list() relies on this.
        captions[field.combo - 1] = caption;
        m_lists[field.combo - 1] = combo;
    }
    // Equal widths line every caption, and every list, up in one column across the four frames.
    giveEqualWidths(captions);
    giveEqualWidths(m_lists);

    auto* open = makeControl<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Open  File"));
    auto* save = makeControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Save Changes"));
    auto* aboutButton = makeControl<QPushButton>(this, QStringLiteral("Command3"), QStringLiteral("About"));
    giveEqualWidths(std::array<QWidget*, 3>{open, save, aboutButton});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(aboutButton);
    page->addSpacing(4);
    page->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(save, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(aboutButton, &QPushButton::clicked, this, &Form1::Command3_Click);

    // Tab moves through the four lists, then Save, Open and About, which differs from the
    // left-to-right order of the buttons.
    QWidget* const focusOrder[] = {m_lists[0], m_lists[1], m_lists[2], m_lists[3], save, open, aboutButton};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
}

Form1::~Form1() = default;

QComboBox* Form1::list(const ConditionField& field) const
{
    return m_lists[field.combo - 1];
}

void Form1::clearMatch()
{
    for (QComboBox* combo : m_lists)
        combo->setCurrentIndex(-1);
    // Once the file is closed, a later Save is refused until another file is opened.
    m_matchFile.close();
}

void Form1::showFileError(const QString& what)
{
    // `what` must hold %1 for the shown path and %2 for the file's error text.
    MessageBox::show(this, what.arg(platform::shownPath(m_matchFile.path()), m_matchFile.errorString()));
}

void Form1::Command2_Click()
{
    // The file of an earlier Open is never read or written again.
    clearMatch();

    // A cancelled dialog leaves the file name empty, and because the match is already cleared, no
    // file is current.
    platform::OpenFileDialog cmdia1;
    cmdia1.Filter = QStringLiteral("GAM Files|*.GAM|");
    cmdia1.FilterIndex = 1;
    cmdia1.ShowOpen(this);
    if (cmdia1.FileName.isEmpty())
        return;

    if (!m_matchFile.open(cmdia1.FileName, platform::InPlaceFile::Missing::Create)) {
        showFileError(QStringLiteral("The match file %1 cannot be opened for reading and writing: %2"));
        return;
    }
    // Each field is read at its own offset, and a byte that cannot be read before the end of the
    // file aborts the whole Open with the lists cleared and the file closed.
    for (const ConditionField& field : conditionFields()) {
        const std::optional<quint8> code = m_matchFile.readByte(field.offset);
        if (!code) {
            // Past the end of a short file there is nothing to show; before it, the read failed.
            if (field.offset < m_matchFile.size()) {
                showFileError(QStringLiteral("The match file %1 cannot be read: %2"));
                clearMatch();
                return;
            }
            continue;
        }
        // A byte that no item stands for leaves its list empty.
        if (const std::optional<int> place = field.itemFor(*code))
            list(field)->setCurrentIndex(*place);
    }
}

// The checks run in a fixed order: an open file, the same file still at its path, the length, then
// each list in window order. Only the first check that fails is reported.
std::optional<QString> Form1::saveRefusal() const
{
    const QString nothingSaved = QStringLiteral("\n\nNothing was saved.");
    if (!m_matchFile.isOpen())
        return QStringLiteral("No match file is open. Open a match file first.");
    const QString shown = platform::shownPath(m_matchFile.path());
    // Another program has put a new file at the path, or removed it: writing on would change a file
    // no one reads any more.
    if (!m_matchFile.isStillAtPath())
        return QStringLiteral("The match file %1 has been replaced or deleted since it was opened. Open it again "
                              "before you save.")
                   .arg(shown)
            + nothingSaved;
    // Writing past the end would lengthen the file into something the game never made.
    if (m_matchFile.size() < matchFileMinimumLength())
        return QStringLiteral(
                   "The match file %1 holds %2 bytes: too short to be a match file, which holds at least %3.")
                   .arg(shown)
                   .arg(m_matchFile.size())
                   .arg(matchFileMinimumLength())
            + nothingSaved;
    // An empty list would give codeOf the place -1, so every list must have a choice before any
    // byte is written.
    for (const ConditionField& field : conditionFields()) {
        if (list(field)->currentIndex() < 0)
            return QStringLiteral("Choose an item in the %1 list.").arg(field.caption) + nothingSaved;
    }
    return std::nullopt;
}

void Form1::Command1_Click()
{
    if (const std::optional<QString> refusal = saveRefusal()) {
        MessageBox::show(this, *refusal);
        return;
    }
    for (const ConditionField& field : conditionFields()) {
        // The place maps back to a byte through the table, so Dry at place 5 is written as 6 even
        // when the file held 5. The first failed write stops the loop before the later fields are
        // written.
        if (!m_matchFile.writeByte(field.offset, field.codeOf(list(field)->currentIndex()))) {
            showFileError(saveFailed);
            return;
        }
    }
    // Only a failed flush after all four writes is reported here, and a successful save shows no
    // message.
    if (!m_matchFile.flush())
        showFileError(saveFailed);
}

void Form1::Command3_Click()
{
    about::showAbout(suite::Program::Fixturepad);
}

} // namespace fixturepad
