#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class DropDownCombo;
}

namespace liverybox {

class Form3;

// Liverybox's team window: the team, its current kit, and the choice of the pack, which is unpacked
// for the preview before the install window takes this one's place.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QString programFolder, QWidget* parent = nullptr);
    ~Form2() override;

    // What the set-up window hands on.
    void setKitType(const QString& kitType) { m_kitType = kitType; }
    void setGameFolder(const QString& gameFolder) { m_gameFolder = gameFolder; }

    const QString& kitType() const { return m_kitType; }
    const QString& gameFolder() const { return m_gameFolder; }
    // The install window, made at the first team pick.
    Form3* installWindow() const { return m_form3.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmb1_Click(int index);
    void Command1_Click();
    // Grows the window to show the whole of its picture.
    void fitPicture();

    QString m_programFolder;
    QString m_kitType;
    QString m_gameFolder;

    platform::DropDownCombo* m_cmb1;
    QPushButton* m_command1;
    QLabel* m_label1;
    QLabel* m_picture1;
    std::unique_ptr<Form3> m_form3;
};

} // namespace liverybox
