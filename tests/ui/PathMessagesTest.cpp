// A message names a file as the user's system writes its path, with backslashes on Windows, whatever
// separators the file dialog answered with (Qt's answer with forward slashes everywhere).
#include "ui/MainWindowFixture.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

namespace kelvane::ui::test {
namespace {

TEST_F(MainWindowTest, MessagesNameTheChosenFileWithTheSystemsSeparators)
{
    auto window = Create();
    const EventSchedulerControls& c = window->Scheduler().Controls();
    const QString exported = QDir::fromNativeSeparators(QString::fromStdString(dir.file("events out.dat")));
    const QString shown = QDir::toNativeSeparators(exported);

    files.saveName = exported;
    c.ExportEvents->trigger();
    const QString afterExport = window->StatusPanelText(2);
    EXPECT_TRUE(afterExport.endsWith(QStringLiteral(" exported to ") + shown)) << afterExport.toStdString();

    // The file holds the row just exported: asked about it, the user imports it all the same.
    files.openName = exported;
    messages.yesNoCancelAnswer = YesNoCancelAnswer::No;
    c.ImportEvents->trigger();
    const QString afterImport = window->StatusPanelText(2);
    EXPECT_TRUE(afterImport.endsWith(QStringLiteral(" imported from ") + shown)) << afterImport.toStdString();

    // A file that is not there: the error names it too.
    files.openName = QDir::fromNativeSeparators(QString::fromStdString(dir.file("missing.dat")));
    c.ImportEvents->trigger();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors.front().contains(QDir::toNativeSeparators(files.openName)))
        << messages.errors.front().toStdString();
}

} // namespace
} // namespace kelvane::ui::test
