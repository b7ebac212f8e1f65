/*
 * Shows the plain ground with a hidden label marker for each position code, placed on that code's
 * square. FieldView shows the markers of the codes it is given. Leaving by Back or by the close
 * box hides every marker and emits leftView, so each showing starts from an empty ground.
 */
#include "plotmark/Form2.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Twips.h"
#include "plotmark/FieldPictures.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace plotmark {

namespace {

// The client area in twips; twipsSize converts it to the window's fixed pixel size.
constexpr int clientWidth = 9840;
constexpr int clientHeight = 8190;

} // namespace

Form2::Form2()
    : GroundWindow(QStringLiteral("Form2"), QStringLiteral("Field View"), fieldPicture())
{
    setFixedSize(platform::twipsSize(clientWidth, clientHeight));

    // Each marker is stored at the index of its code, which matches the table's rows, because the
    // table is checked to be in code order.
    for (const Position& position : positionTable()) {
        auto* marker = platform::makeControl<QLabel>(this, markerName(position.code), markerCaption(position.code));
        marker->setGeometry(position.place());
        marker->setFont(markerFont());
        marker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The opaque Base background hides the ground under the marker's square.
        marker->setAutoFillBackground(true);
        marker->setBackgroundRole(QPalette::Base);
        marker->setForegroundRole(QPalette::Text);
        marker->hide();
        m_markers[position.code] = marker;
    }

    auto* back = platform::makeControl<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Back"));
    back->setToolTip(QStringLiteral("Click To Go Back To Plotmark"));
    back->adjustSize();
    back->move(width() - back->width() - 8, 8);
    connect(back, &QPushButton::clicked, this, &Form2::Command1_Click);
}

void Form2::FieldView(const QStringList& fielderCodes)
{
    for (const QString& text : fielderCodes) {
        const std::optional<quint8> code = parsePositionCode(text);
        // Text that does not parse, or a code above 0x59, shows nothing. A repeated code shows the
        // same marker again.
        if (const Position* position = code ? findPosition(*code) : nullptr)
            m_markers[position->code]->show();
    }
}

void Form2::Command1_Click()
{
    // Back and the close box leave the view alike.
    close();
}

void Form2::closeEvent(QCloseEvent* event)
{
    for (QLabel* marker : m_markers)
        marker->hide();
    event->accept();
    emit leftView();
}

} // namespace plotmark
