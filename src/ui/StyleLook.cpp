/*
 * Turns a CarriedStyle's colours into a Qt palette and a style sheet for the whole application,
 * plus the name of the Qt base style to draw under them. The palette covers what the base style
 * paints, with its three colour groups alike except that disabled text fades. The sheet then
 * repaints tabs, headers, menus, the status bar and, outside the classic Windows look, push
 * buttons. ActiveRowColorsOf reads colours back from a palette for the active row.
 */
#include "ui/StyleLook.h"

#include "common/ActiveRowColors.h"

#include <QColor>

namespace kelvane::ui {
namespace {

// A menu item's padding at its left, where its check mark goes, and the side of the mark, in pixels.
constexpr int MenuItemPadding = 24;
// With 24 and 14, marks stand 5 pixels in from the item's left. An unchecked box is 12 pixels plus
// its 1-pixel border on each side, the same 14 as a mark.
constexpr int MenuMarkSide = 14;

QColor Color(Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

QString Css(Rgb rgb)
{
    return Color(rgb).name();
}

// A surface's background: one colour, or a gradient toward its gloss colour, lit from above: a lighter
// gloss sits at the top edge, a darker one at the bottom.
QString Fill(const CarriedStyle& style, const Surface& surface)
{
    // Any finish other than glossy gets the plain background colour.
    if (style.Surfaces != Finish::Glossy) {
        return Css(surface.Background);
    }
    const Rgb gloss = GlossColor(surface);
    // Compared by luminance, so a gloss brighter than the background goes at the top and a darker
    // one at the bottom; the gradient always runs from lighter to darker downward.
    const bool lighter = RelativeLuminance(gloss) > RelativeLuminance(surface.Background);
    const Rgb top = lighter ? gloss : surface.Background;
    const Rgb bottom = lighter ? surface.Background : gloss;
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(Css(top), Css(bottom));
}

void SetGroup(QPalette& palette, QPalette::ColorGroup group, const CarriedStyle& style, bool disabled)
{
    // Disabled text fades halfway into its background, as the platform styles do.
    const auto text = [disabled](const Surface& surface) {
        return Color(disabled ? Blend(surface.Text, surface.Background, 0.5) : surface.Text);
    };
    const QColor button = Color(style.Button.Background);
    palette.setColor(group, QPalette::Window, Color(style.Window.Background));
    palette.setColor(group, QPalette::WindowText, text(style.Window));
    palette.setColor(group, QPalette::Base, Color(style.Field.Background));
    palette.setColor(group, QPalette::AlternateBase, Color(style.AlternateField));
    palette.setColor(group, QPalette::Text, text(style.Field));
    palette.setColor(group, QPalette::PlaceholderText,
                     Color(SoftenedText(style.Field.Text, style.Field.Background, 0.4)));
    palette.setColor(group, QPalette::Button, button);
    palette.setColor(group, QPalette::ButtonText, text(style.Button));
    palette.setColor(group, QPalette::BrightText, Color(style.Selection.Text));
    palette.setColor(group, QPalette::Highlight, Color(style.Selection.Background));
    palette.setColor(group, QPalette::HighlightedText, text(style.Selection));
    palette.setColor(group, QPalette::ToolTipBase, Color(style.Menu.Background));
    palette.setColor(group, QPalette::ToolTipText, Color(style.Menu.Text));
    palette.setColor(group, QPalette::Link, Color(style.Link));
    palette.setColor(group, QPalette::LinkVisited, Color(style.Link));
    // The bevels and frames of the controls.
    palette.setColor(group, QPalette::Light, button.lighter(150));
    palette.setColor(group, QPalette::Midlight, button.lighter(125));
    // Mid takes the style's own border colour, not one derived from the button.
    palette.setColor(group, QPalette::Mid, Color(style.Border));
    palette.setColor(group, QPalette::Dark, button.darker(160));
    palette.setColor(group, QPalette::Shadow, button.darker(300));
}

} // namespace

QPalette CarriedStylePalette(const CarriedStyle& style)
{
    QPalette palette;
    SetGroup(palette, QPalette::Active, style, false);
    SetGroup(palette, QPalette::Inactive, style, false);
    SetGroup(palette, QPalette::Disabled, style, true);
    return palette;
}

QString CarriedStyleSheet(const CarriedStyle& style)
{
    const QString radius = QString::number(style.CornerRadius) + QStringLiteral("px");
    const QString border = Css(style.Border);
    // The selected tab takes the window's background and lets its bottom border vanish into it,
    // while the pane's top of -1px slides the pane under the tabs, so the selected tab joins the
    // pane. A 3px top border in the selection colour marks it.
    QString sheet = QStringLiteral("QTabWidget::pane { border: 1px solid %1; top: -1px; }\n"
                                   "QTabBar::tab { background: %2; color: %3; border: 1px solid %1; padding: 3px 6px; "
                                   "margin-right: 2px; border-top-left-radius: %4; border-top-right-radius: %4; }\n"
                                   "QTabBar::tab:selected { background: %5; color: %6; border-bottom-color: %5; "
                                   "border-top: 3px solid %7; }\n")
                        .arg(border, Fill(style, style.Tab), Css(style.Tab.Text), radius, Css(style.Window.Background),
                             Css(style.Window.Text), Css(style.Selection.Background));
    // Headers draw only right and bottom lines, so neighbouring sections share one line.
    sheet += QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none; "
                            "border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 3px 6px; }\n")
                 .arg(Fill(style, style.Header), Css(style.Header.Text), border);
    // The six-argument call fills %1 to %6, leaving %7 as the lowest placeholder, so the last arg
    // fills both of its uses with the menu padding.
    sheet += QStringLiteral("QMenuBar { background: %1; color: %2; }\n"
                            "QMenuBar::item { background: transparent; padding: 3px 8px; }\n"
                            "QMenuBar::item:selected, QMenu::item:selected { background: %3; color: %4; }\n"
                            "QMenu { background: %1; color: %2; border: 1px solid %5; }\n"
                            "QMenu::item { padding: 4px %7px 4px %7px; }\n"
                            "QMenu::item:disabled { color: %6; }\n"
                            "QMenu::separator { height: 1px; background: %5; margin: 3px 6px; }\n"
                            "QToolTip { background: %1; color: %2; border: 1px solid %5; }\n")
                 .arg(Css(style.Menu.Background), Css(style.Menu.Text), Css(style.Selection.Background),
                      Css(style.Selection.Text), border, Css(Blend(style.Menu.Text, style.Menu.Background, 0.5)))
                 .arg(MenuItemPadding);
    // The sheet draws a menu's check mark only for a checked item: a toggle that is off gets its empty box
    // here, at rest and under the mouse.
    // Marks and boxes share one place and size, in the middle of the items' left padding.
    sheet += QStringLiteral("QMenu::indicator { width: %3px; height: %3px; left: %4px; }\n"
                            "QMenu::indicator:non-exclusive:unchecked { border: 1px solid %1; border-radius: 2px; "
                            "background: transparent; width: %5px; height: %5px; }\n"
                            "QMenu::indicator:non-exclusive:unchecked:selected { border-color: %2; }\n")
                 .arg(Css(EmptyBoxOutline(style.Menu.Text, style.Menu.Background)),
                      Css(EmptyBoxOutline(style.Selection.Text, style.Selection.Background)))
                 .arg(MenuMarkSide)
                 .arg((MenuItemPadding - MenuMarkSide) / 2)
                 .arg(MenuMarkSide - 2); // its border goes around it
    // Labels inside the status bar are named too, so the panels' text takes the bar's text colour.
    sheet += QStringLiteral("QStatusBar { background: %1; color: %2; }\n"
                            "QStatusBar QLabel { color: %2; }\n")
                 .arg(Css(style.StatusBar.Background), Css(style.StatusBar.Text));
    // The classic look keeps its bevelled buttons; the palette colours them.
    if (style.Base != BaseLook::Windows) {
        // Outside the classic look, buttons drop their bevel for a flat rounded box. Its border
        // turns the selection colour on hover and focus, and it fills with that colour when
        // pressed.
        sheet +=
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4; "
                           "padding: 4px 12px; }\n"
                           "QPushButton:hover, QPushButton:focus { border-color: %5; }\n"
                           "QPushButton:pressed { background: %5; color: %6; }\n"
                           "QPushButton:disabled { color: %7; }\n")
                .arg(Fill(style, style.Button), Css(style.Button.Text), border, radius, Css(style.Selection.Background),
                     Css(style.Selection.Text), Css(Blend(style.Button.Text, style.Button.Background, 0.5)));
    }
    return sheet;
}

Surface ActiveRowColorsOf(const QPalette& palette)
{
    // Alpha is masked off, leaving only the 24-bit red, green and blue.
    const auto rgb = [&](QPalette::ColorRole role) { return static_cast<Rgb>(palette.color(role).rgb()) & 0xFFFFFFu; };
    return ActiveRowColors({rgb(QPalette::Base), rgb(QPalette::Text)}, rgb(QPalette::AlternateBase));
}

QString BaseStyleKey(BaseLook base)
{
    // Qt's built-in style keys: the classic look draws on Windows, every other look on Fusion.
    return base == BaseLook::Windows ? QStringLiteral("Windows") : QStringLiteral("Fusion");
}

} // namespace kelvane::ui
