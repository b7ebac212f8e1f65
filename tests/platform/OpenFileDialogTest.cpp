/*
 * Tests how OpenFileDialog turns a "|"-separated filter into Qt name filters, and its Script,
 * which answers each ShowOpen in turn with a chosen path or a cancel and records the title, filter
 * and filter index each dialog was shown with.
 */
#include "platform/gui/OpenFileDialog.h"
#include "support/Printers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::OpenFileDialog;

TEST(OpenFileDialog, FilterPairsBecomeTheDialogsNameFilters)
{
    // Description and pattern alternate. A ";" between patterns becomes a space and a trailing "|"
    // adds no filter, so "Packs|*.rar;*.zip|" gives one entry, and "" gives none.
    const struct
    {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"GAM Files|*.GAM|", {"GAM Files (*.GAM)"}},
        {"RAR|*.rar|ZIP|*.zip", {"RAR (*.rar)", "ZIP (*.zip)"}},
        {"Packs|*.rar;*.zip|", {"Packs (*.rar *.zip)"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFileDialog::nameFilters(c.filter), c.expected) << c.filter;
}

TEST(OpenFileDialog, ScriptAnswersInTurnAndRecordsWhatWasAsked)
{
    OpenFileDialog::Script script;
    script.choose("/games/a.GAM").cancel();
    OpenFileDialog dialog;
    dialog.DialogTitle = "Select Patch File";
    dialog.Filter = "RAR|*.rar|ZIP|*.zip";
    dialog.FilterIndex = 2;
    dialog.ShowOpen(nullptr);
    EXPECT_EQ(dialog.FileName, "/games/a.GAM");
    dialog.ShowOpen(nullptr);
    EXPECT_TRUE(dialog.FileName.isEmpty());
    dialog.ShowOpen(nullptr); // nothing left: cancelled
    EXPECT_TRUE(dialog.FileName.isEmpty());

    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].title, "Select Patch File");
    EXPECT_EQ(script.shown()[0].filter, "RAR|*.rar|ZIP|*.zip");
    EXPECT_EQ(script.shown()[0].filterIndex, 2);
}

TEST(OpenFileDialog, AnUnscriptedDialogFailsTheTestAndCancels)
{
    OpenFileDialog dialog;
    dialog.DialogTitle = "Select TV Popups Pack File";
    dialog.FileName = "left over";
    EXPECT_NONFATAL_FAILURE(dialog.ShowOpen(nullptr), "unscripted file dialog: Select TV Popups Pack File");
    // Cancelling clears FileName, even a value it held before.
    EXPECT_TRUE(dialog.FileName.isEmpty());
}
