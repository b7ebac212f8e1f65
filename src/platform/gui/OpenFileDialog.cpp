/*
 * Shows an open-file dialog built from the fields set beforehand and leaves the choice in
 * FileName. While a Script is active, it records the request instead and answers from the Script's
 * queue.
 */
#include "platform/gui/OpenFileDialog.h"

#include <QFileDialog>

namespace platform {

QStringList OpenFileDialog::nameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The parts are read in pairs. "GAM Files|*.GAM|" splits into "GAM Files", "*.GAM" and a
    // trailing empty part, which is dropped because it has no partner.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        // Several patterns joined by ";" become the space-separated list that QFileDialog expects.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified()));
    }
    return filters;
}

void OpenFileDialog::ShowOpen(QWidget* parent)
{
    if (Script* script = Script::active()) {
        script->m_shown.append({DialogTitle, Filter, FilterIndex});
        // With no answers left, the dialog counts as cancelled.
        FileName = script->m_answers.isEmpty() ? QString() : script->m_answers.takeFirst();
        return;
    }
    if (reportUnscriptedUse(QStringLiteral("file dialog"), DialogTitle)) {
        FileName.clear();
        return;
    }

    QFileDialog dialog(parent, DialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, and an index outside the list falls back to the first filter.
        dialog.selectNameFilter(filters.value(FilterIndex - 1, filters.first()));
    }
    FileName = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
}

OpenFileDialog::Script& OpenFileDialog::Script::choose(const QString& fileName)
{
    m_answers.append(fileName);
    return *this;
}

} // namespace platform
