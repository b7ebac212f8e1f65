#include "platform/gui/DirListBox.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace platform {

namespace {

constexpr int folderRole = Qt::UserRole;
constexpr int levelRole = Qt::UserRole + 1;
constexpr int indentPerLevel = 12;

// Entries are indented by their depth below the root, as a path is read down. The list shows whether
// it has the keyboard focus, as a Windows list does: in focus the highlighted entry takes the highlight
// colour and a dotted focus rectangle; out of focus it is marked in grey.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem look(option);
        look.rect.setLeft(option.rect.left() + indent(index));
        // The style's own focus frame shows only after a Tab, and faintly; the dotted one below always.
        look.state &= ~QStyle::State_HasFocus;
        const bool listFocused = option.widget && option.widget->hasFocus();
        if (!listFocused && (option.state & QStyle::State_Selected)) {
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                look.palette.setColor(group, QPalette::Highlight, option.palette.color(group, QPalette::Midlight));
                look.palette.setColor(group, QPalette::HighlightedText, option.palette.color(group, QPalette::Text));
            }
        }
        QStyledItemDelegate::paint(painter, look, index);
        if (option.state & QStyle::State_HasFocus) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(look.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) { return index.data(levelRole).toInt() * indentPerLevel; }
};

QString displayed(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

DirListBox::DirListBox(QWidget* parent)
    : QListWidget(parent)
{
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirListBox::openEntry);
    setPath(QDir::currentPath());
}

QString DirListBox::path() const
{
    return displayed(m_path);
}

bool DirListBox::setPath(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
    const QFileInfo info(folder);
    if (!info.isDir() || !QDir(folder).isReadable())
        return false;
    if (folder == m_path)
        return true;
    m_path = folder;
    fill();
    emit changed();
    return true;
}

QString DirListBox::entryPath(int row) const
{
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(folderRole).toString() : QString();
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openEntry(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::openEntry(QListWidgetItem* entry)
{
    // A folder that has gone since the list was filled stays listed until the next move.
    if (entry)
        setPath(entry->data(folderRole).toString());
}

void DirListBox::fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    QStringList down; // the current folder and its ancestors, root last
    for (QDir dir(m_path);;) {
        down.append(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int level = 0;
    for (auto it = down.crbegin(); it != down.crend(); ++it, ++level) {
        const QString name = level == 0 ? displayed(*it) : QFileInfo(*it).fileName();
        auto* entry = new QListWidgetItem(open, name, this);
        entry->setData(folderRole, displayed(*it));
        entry->setData(levelRole, level);
    }
    QListWidgetItem* current = item(count() - 1);

    const QDir dir(m_path);
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* entry = new QListWidgetItem(closed, name, this);
        entry->setData(folderRole, displayed(dir.filePath(name)));
        entry->setData(levelRole, level);
    }
    setCurrentItem(current);
    scrollToItem(current);
}

} // namespace platform
