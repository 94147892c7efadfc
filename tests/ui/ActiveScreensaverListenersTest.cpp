// The list model and the status bar's panels follow the active screensaver themselves, with no window
// between them and the control.

#include "library/ActiveScreensaver.h"
#include "library/ScreensaverList.h"
#include "support/FakePlatform.h"
#include "ui/StatusPanel.h"
#include "ui/screensavers/ScreensaverListModel.h"

#include <QFont>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::ui {
namespace {

// Sets up three screensaver rows, a control over the fake setting, and a list whose icons come
// from the same fake. platform must stay declared first because the members below use it as they
// are constructed.
class ActiveScreensaverListenersTest : public testing::Test
{
protected:
    ActiveScreensaverListenersTest()
    {
        // Every addition must succeed, because the tests rely on rows 0 to 2.
        for (const char* path : {"/s/a.scr", "/s/b.scr", "/s/c.scr"}) {
            EXPECT_EQ(list.AddScreensaverRow(path), ScreensaverList::Addition::Added);
        }
    }

    test::FakePlatform platform;
    IconCache icons{platform};
    ScreensaverList list{icons};
    ActiveScreensaverControl active{platform, platform, platform};
};

TEST_F(ActiveScreensaverListenersTest, TheListModelHighlightsTheActiveRowAsTheSettingChanges)
{
    auto model = std::make_unique<ScreensaverListModel>(list, active);
    // Reads whether column 1 of a row is drawn bold, which is how the active row is shown.
    const auto bold = [&model](int row) { return model->index(row, 1).data(Qt::FontRole).value<QFont>().bold(); };
    int redraws = 0;
    // Counts every dataChanged signal the model emits, that is, each redraw request.
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged, model.get(), [&redraws] { ++redraws; });

    platform.setting = "/s/b.scr"; // set by someone else: the next read finds it
    // The control notices the outside change only when it reads the setting, and then it redraws
    // once.
    active.GetActiveScreenSaverForDisplay();
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(bold(1));

    active.ActivateScreensaver("/s/c.scr");
    EXPECT_EQ(redraws, 2);
    EXPECT_FALSE(bold(1));
    EXPECT_TRUE(bold(2));

    platform.missingFiles = {"/s/a.scr"};
    // The file is missing, so activation fails and the setting stays on c.
    active.ActivateScreensaver("/s/a.scr");
    EXPECT_EQ(redraws, 2) << "nothing was set, so nothing is drawn again";
    EXPECT_TRUE(bold(2));

    active.SetNone();
    EXPECT_EQ(redraws, 3);
    EXPECT_FALSE(bold(0) || bold(1) || bold(2));

    model.reset(); // it stops listening as it goes
    active.ActivateScreensaver("/s/b.scr");
    // With the model gone, activation must still work and must not reach the destroyed model.
    EXPECT_EQ(active.ActiveScreensaverText(), "/s/b.scr");
}

TEST_F(ActiveScreensaverListenersTest, TheMessagePanelAndTheBarsTooltipNameTheActiveScreensaverAndItsProblems)
{
    QStatusBar bar;
    // The panels are parented to the bar, which owns them until the test deletes them itself
    // below.
    auto* panels = new StatusPanels({}, active, &bar);
    bar.addWidget(panels, 1);
    const auto message = [panels] { return panels->At(StatusPanels::Message)->text(); };

    active.ActivateScreensaver("/s/b.scr");
    EXPECT_EQ(message(), QStringLiteral("Active: /s/b.scr"));
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Active: /s/b.scr"));

    platform.missingFiles = {"/s/gone.scr"};
    // Running a missing file puts its problem in the message panel but leaves the tooltip naming
    // the active screensaver.
    active.RunScreensaverFile("/s/gone.scr");
    EXPECT_EQ(message(), QString::fromStdString(MissingScreensaverText("/s/gone.scr")));
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Active: /s/b.scr")) << "the tooltip keeps the active one";

    active.SetNone();
    EXPECT_EQ(message(), QString::fromStdString(MissingScreensaverText("/s/gone.scr")))
        << "a problem stays until the user acts";
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Active: None"));
    // A key press on the bar counts as the user acting, so the next change replaces the problem
    // message.
    QTest::keyClick(&bar, Qt::Key_Shift);
    active.SetNone();
    EXPECT_EQ(message(), QStringLiteral("Active: None"));

    delete panels; // it stops listening as it goes
    // The panels are gone, so the tooltip stays as they last set it.
    active.SetBlank();
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Active: None"));
}

} // namespace
} // namespace kelvane::ui
