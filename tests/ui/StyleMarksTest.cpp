// Check marks, radio marks and empty check boxes must be seen in every style, and the screensaver list's
// active row must stand out from the others: each is rendered offscreen and its pixels are measured
// against what surrounds them.
#include "common/ColorContrast.h"
#include "common/StyleCatalog.h"
#include "ui/MainMenus.h"
#include "ui/MainWindowFixture.h"
#include "ui/VisualStyles.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kelvane::ui {
namespace {

// What the eye needs to tell a mark or an outline from the colour around it.
constexpr double MarkContrast = 3.0;

Rgb At(const QImage& image, QPoint point)
{
    return image.pixel(point) & 0xFFFFFFu;
}

QImage Shot(QWidget& widget)
{
    QCoreApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A widget's area in the pixels of its picture, which a scaled screen makes larger.
QRect InPixels(const QImage& image, const QRect& area)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio).toAlignedRect() &
           image.rect();
}

// The colour most of the area has: what surrounds whatever is drawn in it.
Rgb Surroundings(const QImage& image, const QRect& area)
{
    std::map<Rgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[At(image, {x, y})];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The pixels of the area that stand out from the colour around them.
int StandingOutFrom(const QImage& image, const QRect& widgetArea, Rgb around)
{
    const QRect area = InPixels(image, widgetArea);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += ContrastRatio(At(image, {x, y}), around) >= MarkContrast ? 1 : 0;
        }
    }
    return count;
}

// The pixels of the area that stand out from its surroundings.
int StandingOut(const QImage& image, const QRect& widgetArea)
{
    return StandingOutFrom(image, widgetArea, Surroundings(image, InPixels(image, widgetArea)));
}

// The largest contrast of a pixel of the area to the colour around it: its text's, where it holds text.
double StrongestContrast(const QImage& image, const QRect& widgetArea, Rgb around)
{
    const QRect area = InPixels(image, widgetArea);
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            strongest = std::max(strongest, ContrastRatio(At(image, {x, y}), around));
        }
    }
    return strongest;
}

// The pixels of the mark: where the checked picture differs from the unchecked one enough to be seen.
int MarkPixels(const QImage& checked, const QImage& unchecked, const QRect& widgetArea)
{
    const QRect area = InPixels(checked, widgetArea);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += ContrastRatio(At(checked, {x, y}), At(unchecked, {x, y})) >= MarkContrast ? 1 : 0;
        }
    }
    return count;
}

// A tab page, as the main window's tabs have them, with a text-less check box or radio button on it.
template <class Button>
struct ButtonOnPage
{
    ButtonOnPage()
    {
        page.setAutoFillBackground(true);
        button->setGeometry(QRect(QPoint(12, 12), button->sizeHint()));
        page.resize(button->width() + 24, button->height() + 24);
    }
    QWidget page;
    Button* button = new Button(&page);
};

// Pixel counts below which a mark or an outline is taken as not seen: a check mark's stroke crosses its
// box, and an empty box shows at least two of its sides.
struct Seen
{
    int mark;
    int outline;
};

template <class Button>
Seen MeasureButton()
{
    ButtonOnPage<Button> on;
    const QRect area = on.button->geometry();
    const QImage unchecked = Shot(on.page);
    on.button->setChecked(true);
    const QImage checked = Shot(on.page);
    return {MarkPixels(checked, unchecked, area), StandingOut(unchecked, area)};
}

// Rows of a list with check boxes: a plain row, an alternate one and a selected one, no text in them.
struct CheckList
{
    CheckList()
    {
        for (int row = 0; row < 3; ++row) {
            auto* item = new QStandardItem;
            item->setCheckable(true);
            item->setCheckState(Qt::Unchecked);
            model.appendRow(item);
        }
        view.setModel(&model);
        view.setHeaderHidden(true);
        view.setRootIsDecorated(false);
        view.setAlternatingRowColors(true);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.resize(120, 100);
        view.selectionModel()->select(model.index(2, 0), QItemSelectionModel::Select);
    }
    QRect Row(int row) const
    {
        return view.visualRect(model.index(row, 0)).translated(view.viewport()->pos()) & view.rect();
    }
    QStandardItemModel model;
    QTreeView view;
};

// A menu item's check mark: its pixels that differ from the same item unchecked.
int MenuMark(QMenu& menu, QAction* action, bool active)
{
    action->setChecked(false);
    menu.adjustSize();
    menu.setActiveAction(active ? action : nullptr);
    const QRect area = menu.actionGeometry(action);
    const QImage unchecked = Shot(menu);
    action->setChecked(true);
    const QImage checked = Shot(menu);
    action->setChecked(false);
    return MarkPixels(checked, unchecked, area);
}

class StyleMarksTest : public testing::Test
{
protected:
    void TearDown() override { ApplyVisualStyle(PlainStyleName); }
};

TEST_F(StyleMarksTest, CheckBoxesAndRadioButtonsShowTheirMarksAndOutlinesInEveryStyle)
{
    for (const std::string& name : StyleListNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ApplyVisualStyle(name));
        const Seen box = MeasureButton<QCheckBox>();
        EXPECT_GE(box.mark, 12) << "check mark";
        EXPECT_GE(box.outline, 24) << "empty check box";
        const Seen radio = MeasureButton<QRadioButton>();
        EXPECT_GE(radio.mark, 9) << "radio mark";
        EXPECT_GE(radio.outline, 16) << "empty radio button";

        CheckList list;
        const QImage unchecked = Shot(list.view);
        for (int row = 0; row < 3; ++row) {
            list.model.item(row)->setCheckState(Qt::Checked);
        }
        const QImage checked = Shot(list.view);
        for (const auto& [row, what] : {std::pair{0, "plain row"}, {1, "alternate row"}, {2, "selected row"}}) {
            EXPECT_GE(MarkPixels(checked, unchecked, list.Row(row)), 12) << "check mark in the list's " << what;
            EXPECT_GE(StandingOut(unchecked, list.Row(row)), 24) << "empty check box in the list's " << what;
        }
    }
}

TEST_F(StyleMarksTest, MenuItemsShowTheirCheckAndRadioMarksInEveryStyle)
{
    QMainWindow window;
    const MainMenus menus = BuildMainMenus(&window);
    QMenu* settings = qobject_cast<QMenu*>(menus.StartMinimized1->parent());
    ASSERT_NE(settings, nullptr);
    QMenu choices;
    auto* group = new QActionGroup(&choices);
    // Radio marks, and yet each item can be unchecked for the picture without its mark.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction* first = choices.addAction(QStringLiteral("Run"));
    QAction* second = choices.addAction(QStringLiteral("Activate only"));
    for (QAction* choice : {first, second}) {
        choice->setCheckable(true);
        group->addAction(choice);
    }

    for (const std::string& name : StyleListNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ApplyVisualStyle(name));
        for (const bool active : {false, true}) {
            SCOPED_TRACE(active ? "under the mouse" : "at rest");
            EXPECT_GE(MenuMark(*settings, menus.StartMinimized1, active), 12) << "main menu";
            EXPECT_GE(MenuMark(*menus.trayPopupMenu, menus.TrayStartMinimized, active), 12) << "tray menu";
            EXPECT_GE(MenuMark(choices, first, active), 9) << "radio item";
        }
    }
}

// An unchecked toggle of a menu must show an empty box, so that it reads as a toggle that is off: its
// pixels that differ from the same item that cannot be checked at all.
int EmptyMenuBox(QMenu& menu, QAction* action, bool active)
{
    action->setChecked(false);
    menu.adjustSize();
    menu.setActiveAction(active ? action : nullptr);
    const QRect area = menu.actionGeometry(action);
    const QImage unchecked = Shot(menu);
    action->setCheckable(false);
    const QImage plain = Shot(menu);
    action->setCheckable(true);
    return MarkPixels(unchecked, plain, area);
}

TEST_F(StyleMarksTest, UncheckedMenuTogglesShowAnEmptyBoxInEveryStyle)
{
    QMainWindow window;
    const MainMenus menus = BuildMainMenus(&window);
    QMenu* settings = qobject_cast<QMenu*>(menus.StartMinimized1->parent());
    ASSERT_NE(settings, nullptr);
    for (const std::string& name : StyleListNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ApplyVisualStyle(name));
        for (const bool active : {false, true}) {
            SCOPED_TRACE(active ? "under the mouse" : "at rest");
            EXPECT_GE(EmptyMenuBox(*settings, menus.StartMinimized1, active), 24) << "main menu";
            EXPECT_GE(EmptyMenuBox(*menus.trayPopupMenu, menus.TrayStartMinimized, active), 24) << "tray menu";
        }
    }
}

// The screensaver list of the main window, its third row the active screensaver's.
class ActiveRowTest : public test::MainWindowTest
{
protected:
    void TearDown() override { ApplyVisualStyle(PlainStyleName); }

    // The row's area in the view, whose picture is taken.
    static QRect Row(const QTreeView& view, int row)
    {
        const QModelIndex first = view.model()->index(row, 0);
        const QModelIndex last = view.model()->index(row, 1);
        return view.visualRect(first).united(view.visualRect(last)).translated(view.viewport()->pos()) & view.rect();
    }
    // Where the row's check box is drawn, with a little of the row around it.
    static QRect CheckBox(const QTreeView& view, int row)
    {
        const QModelIndex cell = view.model()->index(row, 1);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(cell);
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = cell.data().toString();
        option.font = qvariant_cast<QFont>(cell.data(Qt::FontRole));
        const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
        return box.adjusted(-2, -2, 2, 2).translated(view.viewport()->pos()) & Row(view, row);
    }
    static void MarkAll(QTreeView& view, Qt::CheckState state)
    {
        for (int row = 0; row < view.model()->rowCount(); ++row) {
            view.model()->setData(view.model()->index(row, 1), state, Qt::CheckStateRole);
        }
        QCoreApplication::processEvents();
    }
};

// The active screensaver's row stands out from the others and keeps its text readable; its "in rotation"
// box reads as ticked or not like every other row's.
TEST_F(ActiveRowTest, TheActiveRowStandsOutAndItsCheckBoxReadsInEveryStyle)
{
    dir.write("ssList.txt", "/s/a.scr\r\n/s/b.scr\r\n/s/c.scr\r\n");
    platform.setting = "/s/c.scr";
    auto window = Create();
    window->ShowAtStart();
    QTreeView& view = *window->Screens().Controls().SSListBox;
    view.selectionModel()->clear();
    ASSERT_TRUE(qvariant_cast<QFont>(view.model()->index(2, 1).data(Qt::FontRole)).bold()) << "the active row";

    for (const std::string& name : StyleListNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ApplyVisualStyle(name));
        MarkAll(view, Qt::Unchecked);
        const QImage unchecked = Shot(view);
        MarkAll(view, Qt::Checked);
        const QImage checked = Shot(view);

        const Rgb active = Surroundings(unchecked, InPixels(unchecked, Row(view, 2)));
        for (const int row : {0, 1}) {
            const Rgb other = Surroundings(unchecked, InPixels(unchecked, Row(view, row)));
            EXPECT_GE(ContrastRatio(active, other), MarkContrast) << "beside row " << row;
        }
        EXPECT_GE(StrongestContrast(unchecked, Row(view, 2), active), MinimumTextContrast) << "the active row's text";
        for (const auto& [row, what] : {std::pair{0, "plain row"}, {1, "alternate row"}, {2, "active row"}}) {
            const Rgb around = Surroundings(unchecked, InPixels(unchecked, Row(view, row)));
            EXPECT_GE(MarkPixels(checked, unchecked, CheckBox(view, row)), 12) << "check mark in the " << what;
            EXPECT_GE(StandingOutFrom(unchecked, CheckBox(view, row), around), 24) << "empty box in the " << what;
        }
    }
}

} // namespace
} // namespace kelvane::ui
