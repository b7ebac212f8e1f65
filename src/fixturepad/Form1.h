#pragma once

#include "platform/core/InPlaceFile.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;

namespace fixturepad {

struct ConditionField;

// Fixturepad's window: the pitch, weather, temperature and rain forecast of a match file that the
// user picks, shown as four lists and saved back into the file in place.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

private:
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();

    QComboBox* list(const ConditionField& field) const;
    // Leaves the four lists empty and no match file current.
    void clearMatch();
    // Why the four codes cannot all be written now; nothing when they can.
    std::optional<QString> saveRefusal() const;
    void showFileError(const QString& what);

    std::array<QComboBox*, 4> m_lists{};
    // The current match file: the one of the last Open, held open until the next Open or the end of
    // the program; closed while no match file is current.
    platform::InPlaceFile m_matchFile;
};

} // namespace fixturepad
