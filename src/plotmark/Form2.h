#pragma once

#include "plotmark/PositionTable.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace plotmark {

// The field view: the ground with a marker on the place of each fielder's code.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);

    // Shows the marker of each fielder's code as the editor's boxes hold it, saved or not. A box that
    // names no place (empty, not hexadecimal, above 59) gives its fielder no marker; fielders with one
    // code share its marker. Hides none.
    void FieldView(const QStringList& fielderCodes);

signals:
    // Back or the close box: every marker is hidden, and the editor may have its controls back.
    void leftView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();

    QPixmap m_picture;
    std::array<QLabel*, positionCount> m_markers{}; // by code
};

} // namespace plotmark
