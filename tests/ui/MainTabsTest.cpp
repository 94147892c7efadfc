// The main window's tabs: each with its own picture at 32 by 32 pixels, all of one size, in every look.
#include "common/AppArtwork.h"
#include "common/ColorContrast.h"
#include "common/StyleCatalog.h"
#include "ui/MainWindowFixture.h"
#include "ui/PageControl.h"
#include "ui/VisualStyles.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTabBar>

#include <set>
#include <vector>

namespace kelvane::ui::test {
namespace {

class MainTabsTest : public MainWindowTest
{
protected:
    void TearDown() override { ApplyVisualStyle(PlainStyleName); }
};

// The pixels of the area in one colour of the artwork: how much of a picture shows there.
int PixelsOf(const QImage& image, const QRect& area, uint32_t rgb)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFFu) == rgb ? 1 : 0;
        }
    }
    return count;
}

TEST_F(MainTabsTest, EachTabShowsItsOwnPictureAt32PixelsInTabsOfOneSize)
{
    auto window = Create();
    window->ShowAtStart();
    const TPageControl* tabs = window->findChild<TPageControl*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 0) << "the first tab shows at the start";
    EXPECT_EQ(tabs->iconSize(), QSize(32, 32));

    const QString captions[] = {QStringLiteral("Screensavers"), QStringLiteral("Event Scheduler"),
                                QStringLiteral("Options")};
    std::set<QByteArray> pictures;
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(tabs->tabText(tab), captions[tab]);
        const QIcon icon = tabs->tabIcon(tab);
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << "drawn for that size, not scaled to it";
        const QImage picture = icon.pixmap(QSize(32, 32), 1.0).toImage();
        EXPECT_EQ(picture.size(), QSize(32, 32));
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                                   static_cast<qsizetype>(picture.sizeInBytes())));
    }
    EXPECT_EQ(pictures.size(), 3u) << "a picture of its own for each tab";

    // Whatever the look, the tabs keep their size and show their pictures whole: every picture has the
    // artwork's sky in it, more than a tenth of its 32 by 32 pixels.
    constexpr uint32_t Sky = 0x1C4A8C;
    for (const std::string& style : StyleListNames()) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(ApplyVisualStyle(style));
        QCoreApplication::processEvents();
        const QImage bar = tabs->tabBar()->grab().toImage();
        for (int tab = 0; tab < 3; ++tab) {
            const QRect area = tabs->tabBar()->tabRect(tab);
            EXPECT_EQ(area.width(), 165) << tab;
            EXPECT_EQ(area.height(), 44) << tab;
            EXPECT_GE(PixelsOf(bar, area, Sky), 120) << tab;
        }
    }
}

// The share of the picture's edge that stands out from the tab. The edge is every pixel of the tab
// beside the picture (which the picture leaves as it is, next to one it changes); it is seen when a
// pixel of the picture within two pixels of it contrasts with it as a mark must: a light rim on a dark
// tab, or a dark frame on a light one just inside a rim the tab swallows.
double OutlineSeen(const QImage& with, const QImage& without, const QRect& area)
{
    const auto rgb = [](const QImage& image, QPoint p) { return image.pixel(p) & 0xFFFFFFu; };
    const auto inPicture = [&](QPoint p) { return area.contains(p) && rgb(with, p) != rgb(without, p); };
    int edge = 0;
    int seen = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint p(x, y);
            if (inPicture(p) || !(inPicture(p + QPoint(1, 0)) || inPicture(p - QPoint(1, 0)) ||
                                  inPicture(p + QPoint(0, 1)) || inPicture(p - QPoint(0, 1)))) {
                continue;
            }
            ++edge;
            bool stands = false;
            for (int dy = -2; dy <= 2 && !stands; ++dy) {
                for (int dx = -2; dx <= 2 && !stands; ++dx) {
                    const QPoint q = p + QPoint(dx, dy);
                    stands = inPicture(q) && ContrastRatio(rgb(with, q), rgb(without, p)) >= MinimumMarkContrast;
                }
            }
            seen += stands ? 1 : 0;
        }
    }
    return edge == 0 ? 0.0 : static_cast<double>(seen) / edge;
}

// A dark frame is what outlines the pictures; on a dark tab it must not melt into the background.
TEST_F(MainTabsTest, TheTabPicturesKeepTheirOutlineInEveryStyle)
{
    auto window = Create();
    window->ShowAtStart();
    TPageControl* tabs = window->findChild<TPageControl*>();
    ASSERT_NE(tabs, nullptr);
    QPixmap nothing(TPageControl::IconSize);
    nothing.fill(Qt::transparent);
    const QIcon none(nothing);
    std::vector<QIcon> pictures;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        pictures.push_back(tabs->tabIcon(tab));
    }

    for (const std::string& style : StyleListNames()) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(ApplyVisualStyle(style));
        QCoreApplication::processEvents();
        const QImage with = tabs->tabBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setTabIcon(tab, none);
        }
        const QImage without = tabs->tabBar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setTabIcon(tab, pictures[static_cast<size_t>(tab)]);
            EXPECT_GE(OutlineSeen(with, without, tabs->tabBar()->tabRect(tab)), 0.9)
                << "tab " << tab << (tab == tabs->currentIndex() ? " (selected)" : "");
        }
    }
}

} // namespace
} // namespace kelvane::ui::test
