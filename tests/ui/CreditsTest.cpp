/*
 * Drives the credits scroller through a tick source the test steps by hand, recording each line it
 * reports and each pass it ends against the number of ticks stepped. The fixture moves the tick
 * source into the scroller and keeps a raw pointer to it, so tests can both advance time and ask
 * whether the scroller started or stopped it. Most checks follow the first line's top position,
 * which starts one line height below the bottom edge and drops one pixel per period. Others grab
 * the widget into an image and look for exact colours or the leftmost non-background column. An
 * event filter catches repaint areas, and a last test loops over degenerate sizes, texts and
 * intervals.
 */
#include "ui/about/Credits.h"

#include "support/FakeTickSource.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kelvane::ui {
namespace {

// A scroller whose time the test steps, with a record of what it reports.
class CreditsTest : public testing::Test
{
protected:
    CreditsTest()
    {
        // The source is moved into the scroller, so ticks is a borrowed pointer that is valid only
        // while credits holds it.
        auto timer = std::make_unique<test::FakeTickSource>();
        ticks = timer.get();
        credits = std::make_unique<TezCredits>(nullptr, std::move(timer));
        // Each reported line is stored with the tick count at which it arrived, and the sender
        // check ensures the callback is handed the scroller itself.
        credits->SetOnShowCredit([this](TezCredits* sender, const QString& text) {
            EXPECT_EQ(sender, credits.get());
            shown.emplace_back(elapsed, text);
        });
        // A pass end records only the tick count at which it happened.
        credits->SetAfterLastCredit([this](TezCredits*) { passEnds.push_back(elapsed); });
    }

    // Steps the scroller tick by tick, so the records say at which tick something happened.
    void Tick(int count)
    {
        // Advancing by exactly one Interval per step makes each step one period, so a scroller
        // moving one pixel per period moves one pixel per step.
        for (int i = 0; i < count; ++i) {
            ++elapsed;
            ticks->Advance(ticks->Interval());
        }
    }

    // Converted to one fixed pixel format so exact colour comparisons do not depend on the format
    // the grab produced.
    QImage Picture() { return credits->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    test::FakeTickSource* ticks = nullptr;
    std::unique_ptr<TezCredits> credits;
    int elapsed = 0;
    std::vector<std::pair<int, QString>> shown;
    std::vector<int> passEnds;
};

// Whether any pixel of the picture has the colour (text is antialiased, so its core pixels are exact).
bool HasColor(const QImage& image, QColor color, QRect area = {})
{
    // A null area means the whole image; otherwise the area is clipped to the image so a rectangle
    // partly outside it never reads past its edges.
    const QRect where = area.isNull() ? image.rect() : area & image.rect();
    for (int y = where.top(); y <= where.bottom(); ++y) {
        for (int x = where.left(); x <= where.right(); ++x) {
            if (image.pixelColor(x, y) == color) {
                return true;
            }
        }
    }
    return false;
}

// The leftmost column that holds a pixel other than the background, inside the border.
int LeftmostInk(const QImage& image, QColor background)
{
    // Columns are the outer loop, so the first hit is the leftmost column; the outermost pixel on
    // each side is skipped so a border never counts as ink, and -1 means only background was
    // found.
    for (int x = 1; x < image.width() - 1; ++x) {
        for (int y = 1; y < image.height() - 1; ++y) {
            if (image.pixelColor(x, y) != background) {
                return x;
            }
        }
    }
    return -1;
}

// A new scroller stands still at position 0, sized 300 by 200, with a 50 ms period that its tick
// source reports too.
TEST_F(CreditsTest, StartsStillWithItsDefaults)
{
    EXPECT_TRUE(credits->Credits().isEmpty());
    EXPECT_EQ(credits->CreditsFontColor(), QColor(255, 255, 255));
    EXPECT_EQ(credits->BackgroundColor(), QColor(0, 0, 0));
    EXPECT_EQ(credits->BorderColor(), QColor(255, 255, 255));
    EXPECT_FALSE(credits->Animate());
    EXPECT_EQ(credits->Interval(), 50u);
    EXPECT_EQ(ticks->Interval(), 50);
    EXPECT_TRUE(credits->Visible());
    EXPECT_TRUE(credits->BackgroundImage().isNull());
    EXPECT_TRUE(credits->ShowBorder());
    EXPECT_TRUE(credits->PauseOnMouseOver());
    EXPECT_TRUE(credits->CenterText());
    EXPECT_EQ(credits->size(), QSize(300, 200));
    EXPECT_EQ(credits->FirstLineTop(), 0);
    EXPECT_FALSE(ticks->IsRunning());
}

TEST_F(CreditsTest, ScrollsOnePixelPerTickOfTheInterval)
{
    credits->SetInterval(15);
    credits->SetCredits({QStringLiteral("one"), QStringLiteral("two")});
    credits->SetAnimate(true);
    const int h = credits->LineHeight();
    ASSERT_GT(h, 0);
    // Starting the animation places the first line one line height below the 200-pixel bottom
    // edge.
    EXPECT_EQ(credits->FirstLineTop(), 200 + h) << "one line below the bottom edge";
    EXPECT_TRUE(ticks->IsRunning());

    // 1000 ms at 15 ms a period is 66 steps with 10 ms left over; the next 500 ms make 510 ms, 34
    // more steps, for 100 in all, so leftover time carries across calls.
    ticks->Advance(1000); // 66 whole periods of 15 ms
    EXPECT_EQ(credits->FirstLineTop(), 200 + h - 66);
    ticks->Advance(500);
    EXPECT_EQ(credits->FirstLineTop(), 200 + h - 100);

    // Stopping resets the position for the next start, and later time moves nothing since the
    // source no longer runs.
    credits->SetAnimate(false);
    EXPECT_FALSE(ticks->IsRunning());
    ticks->Advance(1000);
    EXPECT_EQ(credits->FirstLineTop(), 200 + h) << "stopped; the position is set for the next start";
}

TEST_F(CreditsTest, EveryPassReportsEachLineOnceAndEndsWhenTheTextHasLeft)
{
    credits->SetCredits({QStringLiteral("&c205,184,72;{{XXL}}&b Kelvane"), QStringLiteral("{{MED}}&b{{blue}}Visit"),
                         QStringLiteral("A&Bb")});
    credits->SetAnimate(true);
    const int h = credits->LineHeight();
    const int H = 200;
    // The first line at once; each next one as its top edge reaches the bottom edge.
    const std::vector<std::pair<int, QString>> firstPass = {
        {0, QStringLiteral(" Kelvane")}, {2 * h, QStringLiteral("Visit")}, {3 * h, QStringLiteral("A&Bb")}};
    Tick(3 * h);
    EXPECT_EQ(shown, firstPass);

    // The text has left once the position is below -3h: the pass ends on the tick after it reaches -3h - 1.
    const int firstEnd = (H + h) - (-3 * h - 1) + 1;
    // elapsed is 3h here, so this stops one tick short of the end.
    Tick(firstEnd - elapsed - 1);
    EXPECT_TRUE(passEnds.empty());
    EXPECT_EQ(credits->FirstLineTop(), -3 * h - 1);
    Tick(1);
    EXPECT_EQ(passEnds, std::vector<int>{firstEnd});
    EXPECT_EQ(credits->FirstLineTop(), H) << "the next pass starts at the bottom edge";
    ASSERT_EQ(shown.size(), 4u) << "the first line again at once";
    EXPECT_EQ(shown[3], std::make_pair(firstEnd, QStringLiteral(" Kelvane")));

    // A later pass starts at 200, reaches -3h - 1 after 201 + 3h ticks, and ends on the next, 202
    // + 3h ticks per pass.
    const int secondEnd = firstEnd + H + 3 * h + 2;
    Tick(secondEnd - elapsed);
    EXPECT_EQ(passEnds, (std::vector<int>{firstEnd, secondEnd}));
    // Seven is three lines in each of two passes plus the first line of the third pass, reported
    // at once at secondEnd.
    EXPECT_EQ(shown.size(), 7u) << "every line once per pass";
}

TEST_F(CreditsTest, WithoutLinesAPassEndsEachTimeThePositionFallsBelowZero)
{
    credits->SetAnimate(true);
    const int h = credits->LineHeight();
    // With no lines the limit is -1: from 200 + h the position is -1 at tick 201 + h and the pass
    // ends at 202 + h; later passes start at 200 and take 202 ticks.
    Tick(200 + h + 2);
    EXPECT_EQ(passEnds, std::vector<int>{200 + h + 2});
    Tick(200 + 2);
    EXPECT_EQ(passEnds, (std::vector<int>{200 + h + 2, 200 + h + 2 + 202}));
    EXPECT_TRUE(shown.empty());
}

TEST_F(CreditsTest, PausesUnderTheMouseAndShowsTheHandPointer)
{
    credits->SetCredits({QStringLiteral("line")});
    credits->setCursor(Qt::CrossCursor);
    const auto enter = [this] {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(credits.get(), &event);
    };
    const auto leave = [this] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(credits.get(), &event);
    };

    credits->SetAnimate(true);
    const int start = credits->FirstLineTop();
    // Entering with pausing on stops the tick source, so the ticks that follow move nothing.
    enter();
    EXPECT_FALSE(ticks->IsRunning());
    EXPECT_EQ(credits->cursor().shape(), Qt::PointingHandCursor);
    Tick(30);
    EXPECT_EQ(credits->FirstLineTop(), start) << "held while the mouse is over it";
    leave();
    EXPECT_TRUE(ticks->IsRunning());
    // Leaving restores the cursor set before entering, not a default one.
    EXPECT_EQ(credits->cursor().shape(), Qt::CrossCursor) << "the cursor it had";
    Tick(30);
    EXPECT_EQ(credits->FirstLineTop(), start - 30);

    // Without pausing, only the cursor changes.
    credits->SetPauseOnMouseOver(false);
    enter();
    EXPECT_TRUE(ticks->IsRunning());
    EXPECT_EQ(credits->cursor().shape(), Qt::PointingHandCursor);
    // Turning pausing on with the mouse over it holds the text; turning it off again lets it go.
    credits->SetPauseOnMouseOver(true);
    EXPECT_FALSE(ticks->IsRunning());
    credits->SetPauseOnMouseOver(false);
    EXPECT_TRUE(ticks->IsRunning());
    leave();

    // Standing still, entering and leaving start nothing.
    credits->SetAnimate(false);
    enter();
    leave();
    EXPECT_FALSE(ticks->IsRunning());
}

TEST_F(CreditsTest, HidingStopsAndShowingStartsAgainFromTheBottomEdge)
{
    credits->SetCredits({QStringLiteral("a"), QStringLiteral("b")});
    credits->SetAnimate(true);
    // After 100 ticks the scroller is mid-pass; reported counts the lines reported so far.
    Tick(100);
    const size_t reported = shown.size();

    credits->SetVisible(false);
    EXPECT_FALSE(ticks->IsRunning());
    QWidget parent;
    parent.resize(300, 200);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    // Inside a green-filled parent, the grab shows whether the hidden scroller draws anything at
    // all, border included.
    credits->setParent(&parent);
    const QImage hidden = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(hidden.pixelColor(0, 0), QColor(10, 200, 30)) << "the parent shows through, border and all";
    EXPECT_EQ(hidden.pixelColor(150, 100), QColor(10, 200, 30));
    credits->SetVisible(false); // no change: nothing happens
    EXPECT_FALSE(ticks->IsRunning());

    // Showing again restarts from 200, the bottom edge itself rather than one line below it, and
    // reports the first line at once.
    credits->SetVisible(true);
    EXPECT_TRUE(ticks->IsRunning());
    EXPECT_EQ(credits->FirstLineTop(), 200);
    ASSERT_EQ(shown.size(), reported + 1) << "the first line is reported again at once";
    EXPECT_EQ(shown.back().second, QStringLiteral("a"));
    // Detached before the parent goes out of scope, since a Qt parent deletes its children while
    // credits is also owned by the unique_ptr.
    credits->setParent(nullptr);
}

TEST_F(CreditsTest, DrawsEachLineInTheColourItsMarkupGives)
{
    credits->SetCreditsFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
    credits->SetCredits({QStringLiteral("{{GREEN}}Hello"), QStringLiteral("&c255,0,0;Red &c0,0,255;Blue"),
                         QStringLiteral("&c300,0,0;kept"), QStringLiteral("plain")});
    const QImage picture = Picture();
    const int h = credits->LineHeight();
    // Each band is one line height tall and spans columns 1 to 298, inside the border columns 0
    // and 299.
    const auto band = [h](int line) { return QRect(1, 4 + line * h, 298, h); };
    EXPECT_TRUE(HasColor(picture, QColor(0, 128, 0), band(0)));
    EXPECT_TRUE(HasColor(picture, QColor(0, 0, 255), band(1)));
    EXPECT_FALSE(HasColor(picture, QColor(255, 0, 0), band(1))) << "the last colour code is the whole line's";
    EXPECT_TRUE(HasColor(picture, QColor(255, 255, 255), band(2))) << "a bad code keeps the font's colour";
    EXPECT_TRUE(HasColor(picture, QColor(255, 255, 255), band(3)));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 255, 255)) << "border";
    EXPECT_EQ(picture.pixelColor(299, 199), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(150, 198), QColor(0, 0, 0)) << "background";

    // Without the border, the corner pixel takes the background colour.
    credits->SetShowBorder(false);
    credits->SetBackgroundColor(QColor(0, 0, 90));
    EXPECT_EQ(Picture().pixelColor(0, 0), QColor(0, 0, 90));
}

TEST_F(CreditsTest, TheBackgroundPictureIsStretchedAndAnEmptyOneIsNone)
{
    // The 10 by 10 picture is red above row 5 and blue from row 5; stretched to 300 by 200, y 20
    // falls in the red half and y 180 in the blue one.
    QPixmap halves(10, 10);
    halves.fill(QColor(200, 0, 0));
    QPainter(&halves).fillRect(0, 5, 10, 5, QColor(0, 0, 200));
    credits->SetShowBorder(false);
    credits->SetBackgroundImage(halves);
    QImage picture = Picture();
    EXPECT_EQ(picture.pixelColor(150, 20), QColor(200, 0, 0));
    EXPECT_EQ(picture.pixelColor(150, 180), QColor(0, 0, 200));

    // At 40 by 600 the blue half covers y 300 to 599, so y 580 is blue only if the picture is
    // scaled again for the new size.
    credits->resize(40, 600);
    picture = Picture();
    EXPECT_EQ(picture.pixelColor(20, 580), QColor(0, 0, 200)) << "stretched again to the new size";

    // An empty pixmap clears the picture, so the plain background colour fills the widget.
    credits->SetBackgroundImage(QPixmap());
    credits->SetBackgroundColor(QColor(0, 70, 0));
    EXPECT_EQ(Picture().pixelColor(20, 20), QColor(0, 70, 0));
}

TEST_F(CreditsTest, LinesAreCentredOrStartAtTheLeftEdge)
{
    const QColor black(0, 0, 0);
    credits->SetShowBorder(false);
    credits->SetCreditsFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    credits->SetCredits({QStringLiteral("MMMM")});
    // In a 300-pixel width, the centred four-letter line starts between columns 100 and 150; black
    // is the default background.
    const int centred = LeftmostInk(Picture(), black);
    EXPECT_GT(centred, 100);
    EXPECT_LT(centred, 150);
    credits->SetCenterText(false);
    EXPECT_LT(LeftmostInk(Picture(), black), 6);

    // Wider than the control and centred: cut on both sides.
    credits->SetCenterText(true);
    // 400 letters are far wider than 300 pixels, so centring cuts both ends: ink starts near
    // column 0 and, with the border off, white in the rightmost ten columns can only be text.
    credits->SetCredits({QString(400, u'M')});
    const QImage wide = Picture();
    EXPECT_LT(LeftmostInk(wide, black), 12) << "ink from the left edge on";
    EXPECT_TRUE(HasColor(wide, QColor(255, 255, 255), QRect(290, 0, 10, 200)));
}

// Counts the paint events of a widget and the area they cover.
class PaintRecorder : public QObject
{
public:
    using QObject::QObject;
    // One region per paint event, in arrival order.
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        // Returning false lets each paint event reach the widget, so recording never changes what
        // is drawn.
        return false;
    }
};

TEST_F(CreditsTest, ATickRepaintsOnlyTheBandsOfTheMovingLines)
{
    // Paints the dirty area now rather than at the window's next frame.
    const auto flush = [this] {
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(credits.get(), &request);
    };
    // Only the middle line has text, so a tick changes pixels only around its band.
    credits->SetCredits({QString(), QStringLiteral("moving"), QString()});
    credits->SetPauseOnMouseOver(false); // the pointer may rest where the window opens
    credits->show();
    QApplication::processEvents(); // shown and exposed
    credits->SetAnimate(true);
    const int h = credits->LineHeight();
    Tick(200 + h - 100); // the text line's top at 100 + h
    // Paints what the earlier ticks dirtied before the recorder is installed, so it sees only the
    // next tick's paint.
    flush();

    PaintRecorder recorder;
    credits->installEventFilter(&recorder);
    Tick(1);
    flush();
    ASSERT_EQ(recorder.regions.size(), 1u);
    const QRect painted = recorder.regions.back().boundingRect();
    // After the step the line's top is 99 + h, so a region starting there begins at the moved
    // band.
    EXPECT_EQ(painted.top(), 100 + h - 1) << "the band after the step...";
    EXPECT_LE(painted.bottom(), 100 + 2 * h + 1) << "...and before it, not the whole control";
    credits->hide();
}

// Whatever it is given, the control paints and scrolls without failing or hanging.
TEST_F(CreditsTest, SurvivesDegenerateSizesAndTexts)
{
    const QString huge(100000, u'W');
    const QStringList texts[] = {
        {},
        {QString()},
        {huge},
        {QStringLiteral("&c"), QStringLiteral("&"), QStringLiteral("{{XXL}}{{"), QStringLiteral("&c1,2,3,4;")},
        QStringList(5000, QStringLiteral("{{SM}}x")),
    };
    const QSize sizes[] = {{0, 0}, {1, 1}, {3000, 2000}, {465, 217}};
    for (const QStringList& text : texts) {
        for (const QSize& size : sizes) {
            credits->resize(size);
            credits->SetCredits(text);
            // Stopping first makes each SetAnimate(true) a fresh start; every case is grabbed once
            // standing still and once after three ticks.
            credits->SetAnimate(false);
            credits->grab();
            credits->SetAnimate(true);
            Tick(3);
            credits->grab();
        }
    }
    QFont enormous = credits->CreditsFont();
    // A 4000-pixel font makes one line many times taller than the 217-pixel widget.
    enormous.setPixelSize(4000);
    credits->SetCreditsFont(enormous);
    credits->resize(465, 217);
    credits->SetCredits({QStringLiteral("{{XXL}}big"), QStringLiteral("x")});
    Tick(5);
    credits->grab();
    EXPECT_GT(credits->LineHeight(), 1000);

    credits->SetInterval(0);
    EXPECT_GE(ticks->Interval(), 1) << "a period of 0 would keep a core busy";
    // The value is beyond the range of int, yet the tick source's period must still come out
    // positive.
    credits->SetInterval(4000000000u);
    EXPECT_GT(ticks->Interval(), 0);
}

} // namespace
} // namespace kelvane::ui
