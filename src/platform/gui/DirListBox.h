#pragma once

#include <QListWidget>

namespace platform {

// The folder list of a folder picker. It shows the path down from the root, one entry per folder,
// then the current folder's subfolders, hidden ones included (a Wine prefix lives in ~/.wine).
// A double click, or Enter, opens the highlighted folder; a single click only highlights it.
class DirListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit DirListBox(QWidget* parent = nullptr);

    // The current folder as the platform spells it: a root ends with its separator, any other
    // folder has none.
    QString path() const;
    // Opens `path`; false, with nothing changed, when it is not a folder that can be read.
    // A new current folder emits changed().
    bool setPath(const QString& path);

    // The folder that the entry in `row` stands for.
    QString entryPath(int row) const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openEntry(QListWidgetItem* item);
    void fill();

    QString m_path;
};

} // namespace platform
