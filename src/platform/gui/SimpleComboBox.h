#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace platform {

// A combo box whose list is always shown under its edit field. Clicking an item picks it and puts
// its text in the field; text typed into the field picks the item it spells exactly, and any other
// text picks nothing. Up and Down in the field move through the list.
class SimpleComboBox : public QWidget
{
    Q_OBJECT

public:
    explicit SimpleComboBox(QWidget* parent = nullptr);

    void addItems(const QStringList& texts);
    int count() const;
    QString itemText(int index) const;

    // The picked item's position, or -1 when none is picked.
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString currentText() const;

    QLineEdit* lineEdit() const { return m_edit; }
    QListWidget* list() const { return m_list; }

signals:
    void currentIndexChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickTyped(const QString& text);
    void clearPick();

    QLineEdit* m_edit;
    QListWidget* m_list;
};

} // namespace platform
