#pragma once

#include "plotmark/GroundWindow.h"
#include "plotmark/PositionTable.h"

#include <QStringList>

#include <array>

class QLabel;
class QPushButton;

namespace plotmark {

// The field view: the ground with a marker on the place of each fielder's code.
class Form2 : public GroundWindow
{
    Q_OBJECT

public:
    Form2();

    // Shows the marker of each fielder's code as the editor's boxes hold it, saved or not. A box that
    // names no place (empty, not hexadecimal, above 59) gives its fielder no marker; fielders with one
    // code share its marker. Hides none.
    void FieldView(const QStringList& fielderCodes);

signals:
    // Back or the close box: every marker is hidden, and the editor may have its controls back.
    void leftView();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();

    std::array<QLabel*, positionCount> m_markers{}; // by code
};

} // namespace plotmark
