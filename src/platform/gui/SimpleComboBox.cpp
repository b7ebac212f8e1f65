/*
 * Pairs a line edit with a list that is always shown beneath it and keeps the two in step. The
 * list's current row alone holds the pick. Choosing a row copies its text into the edit, and
 * typing picks the exactly matching item or clears the pick. Every row change, whether from a
 * click, a key or code, is reported as currentIndexChanged.
 */
#include "platform/gui/SimpleComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

SimpleComboBox::SimpleComboBox(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list never takes focus, so keys stay in the edit, whose event filter turns Up and Down
    // into row moves.
    m_list->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);

    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textEdited, this, &SimpleComboBox::pickTyped);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Text is copied only when it differs, so a pick made by typing leaves the typed text and
        // cursor alone. setText emits no textEdited, so pickTyped is not re-entered.
        if (row >= 0 && m_edit->text() != m_list->item(row)->text())
            m_edit->setText(m_list->item(row)->text());
        emit currentIndexChanged(row);
    });
}

void SimpleComboBox::addItems(const QStringList& texts)
{
    m_list->addItems(texts);
}

int SimpleComboBox::count() const
{
    return m_list->count();
}

QString SimpleComboBox::itemText(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->text() : QString();
}

int SimpleComboBox::currentIndex() const
{
    return m_list->currentRow();
}

void SimpleComboBox::setCurrentIndex(int index)
{
    // An index out of range, -1 included, drops the pick and empties the field.
    if (index < 0 || index >= count()) {
        clearPick();
        m_edit->clear();
        return;
    }
    m_list->setCurrentRow(index);
}

QString SimpleComboBox::currentText() const
{
    return m_edit->text();
}

bool SimpleComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && count() > 0) {
            const int row = currentIndex();
            // Moves stop at the ends. With nothing picked (row -1), both Down and Up go to row 0.
            const int next = key == Qt::Key_Down ? std::min(row + 1, count() - 1) : std::max(row - 1, 0);
            m_list->setCurrentRow(next);
            // The whole text is selected so that further typing replaces the picked item's text.
            m_edit->selectAll();
            // The key is consumed so the line edit does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SimpleComboBox::pickTyped(const QString& text)
{
    // Only an exact, case-sensitive match picks, and among equal items the first one wins.
    const QList<QListWidgetItem*> exact = m_list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact.isEmpty()) {
        clearPick();
        return;
    }
    m_list->setCurrentItem(exact.first());
    m_list->scrollToItem(exact.first());
}

void SimpleComboBox::clearPick()
{
    // When a row was picked, this emits currentIndexChanged(-1) through the connection made in the
    // constructor.
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
}

} // namespace platform
