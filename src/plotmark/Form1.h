#pragma once

#include "plotmark/GroundWindow.h"
#include "plotmark/PositionTable.h"

#include <array>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace platform {
class InPlaceFile;
}

namespace plotmark {

class Form2;

// Plotmark's main window: the nine fielders' position codes of a field placement file, edited as
// hexadecimal text over a map of the ground that prints every code at its place.
class Form1 : public GroundWindow
{
    Q_OBJECT

public:
    Form1();
    ~Form1() override;

    // The field view, once "View Your Field" has made it; it is kept until the program ends.
    Form2* fieldView() const { return m_fieldView.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLayout* buildColumn();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command11_Click();

    // The byte of each fielder, or none after telling the user which box holds no code.
    std::optional<QByteArray> fielderBytes();
    QStringList fielderTexts() const;
    // Open, Save, Exit and the boxes are off while the field view is shown.
    void setEditingEnabled(bool enabled);
    void leaveFieldView();

    std::array<QLineEdit*, fielderCount> m_boxes{};
    QPushButton* m_open = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;

    // The file of the last Open, held open until the program ends.
    std::unique_ptr<platform::InPlaceFile> m_fieldFile;
    std::unique_ptr<Form2> m_fieldView;
};

} // namespace plotmark
