#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace liverybox {

// Liverybox's install window: the preview of the chosen pack and its install into the team's kit
// folder, after which the program ends.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(QString programFolder, QWidget* parent = nullptr);

    // What the team window hands on: at each team pick, and once the pack is chosen.
    void setTeam(const QString& kitTypeFolderPart, const QString& team, const QString& gameFolder);
    void setPack(const QString& pack) { m_pack = pack; }

    const QString& kitTypeFolderPart() const { return m_kitTypeFolderPart; }
    const QString& team() const { return m_team; }
    const QString& gameFolder() const { return m_gameFolder; }
    const QString& pack() const { return m_pack; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Command2_Click();
    void Command1_Click();
    QSize neededSize() const;

    QString m_programFolder;
    QString m_kitTypeFolderPart;
    QString m_team;
    QString m_gameFolder;
    QString m_pack;

    QPushButton* m_command2;
    QLabel* m_label1;
    QLabel* m_picture1;
    QPushButton* m_command1;
};

} // namespace liverybox
