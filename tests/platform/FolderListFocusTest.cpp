#include "platform/gui/Controls.h"
#include "platform/gui/DirListBox.h"
#include "support/Keys.h"
#include "support/Widgets.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A window with a folder list, open at a folder with two subfolders, and a button to take the focus.
struct FolderWindow
{
    FolderWindow()
    {
        QDir().mkpath(dir.path() + "/Games/archive");
        QDir().mkpath(dir.path() + "/Games/Wicketfall");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(button);
        list->setPath(dir.path() + "/Games");
        window.resize(300, 400);
        window.show();
    }

    // The open folder's row as the list draws it now.
    QImage currentRow() const
    {
        const QImage drawn = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return drawn.copy(list->visualItemRect(list->currentItem()));
    }
    // The colour at the right end of the row, past the folder's name.
    static QColor background(const QImage& row) { return row.pixelColor(row.width() - 4, row.height() / 2); }

    QTemporaryDir dir;
    QWidget window;
    platform::DirListBox* list = new platform::DirListBox(&window);
    QPushButton* button = platform::makeControl<QPushButton>(&window, QStringLiteral("Command1"), QStringLiteral("Ok"));
};

// Plainly another colour, not a shade the style blends in.
bool farFrom(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 96;
}

} // namespace

TEST(DirListBox, ShowsWhetherItHasTheFocus)
{
    FolderWindow shown;
    const QColor highlight = shown.list->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = shown.list->palette().color(QPalette::Active, QPalette::Base);

    testsupport::tabTo(shown.list);
    testsupport::saveScreenshot(&shown.window, "folder-list-focused");
    const QImage focused = shown.currentRow();
    testsupport::tabTo(shown.button);
    testsupport::saveScreenshot(&shown.window, "folder-list-unfocused");
    const QImage unfocused = shown.currentRow();

    // In focus the open folder is highlighted; out of it, it stays marked, in another colour.
    EXPECT_EQ(FolderWindow::background(focused).name(), highlight.name());
    EXPECT_NE(FolderWindow::background(unfocused).name(), highlight.name());
    EXPECT_NE(FolderWindow::background(unfocused).name(), base.name());
    // A dotted focus rectangle runs round the row in focus: along its top, dots of another colour
    // alternate with the highlight.
    int highlighted = 0;
    int dots = 0;
    for (int x = 0; x < focused.width(); ++x) {
        // Past the indent, where the row's middle is highlighted.
        if (focused.pixelColor(x, focused.height() / 2) != highlight)
            continue;
        ++highlighted;
        if (farFrom(focused.pixelColor(x, 0), highlight))
            ++dots;
    }
    EXPECT_GT(dots, highlighted / 4);
    EXPECT_LT(dots, highlighted * 3 / 4);
}
