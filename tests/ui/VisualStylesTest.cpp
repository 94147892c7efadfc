/*
 * Tests the application-wide visual styles. Every entry of the style list must apply without Qt
 * warnings and with readable text, and a pick in the options' style box must restyle every open
 * window and be stored. At the next start, the stored Skin name must decide the look. Palette,
 * style and style sheet belong to the QApplication and outlive any window, so the fixture returns
 * to the plain style before and after each test. Windows are built on fakes for the clock, time
 * zone, regional settings and platform in a temporary data folder, and are shown at once.
 */
#include "ui/VisualStyles.h"

#include "common/StyleCatalog.h"
#include "platform/DebugOutput.h"
#include "settings/fileFunc.h"
#include "support/FakePlatform.h"
#include "support/Fakes.h"
#include "support/TempDir.h"
#include "ui/RecordedMessages.h"
#include "ui/StyleLook.h"
#include "ui/TestWindow.h"
#include "ui/UserMessages.h"
#include "ui/frmMain_unit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace kelvane::ui {
namespace {

// Discards the trace output, which none of these tests checks.
class NoDebug : public platform::DebugOutput
{
public:
    void Write(std::string_view) override {}
};

using kelvane::test::RecordedMessages;

// Every warning Qt gives while it lives, except the offscreen platform's note that it cannot size
// native windows, which says nothing about a style.
class QtWarnings
{
public:
    // Installs Record in place of the current handler, keeps the old one and clears the shared
    // list, so each recorder starts empty; the destructor puts the old handler back.
    QtWarnings() : m_previous(qInstallMessageHandler(&Record)) { Recorded().clear(); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    // A copy would put the saved handler back a second time when it is destroyed.
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    // A function-local static, because Qt calls a handler as a plain function that cannot reach an
    // instance.
    static QStringList& Recorded()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Debug and info messages are dropped, so only warnings and worse are collected.
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QStringLiteral("propagateSizeHints"))) {
            Recorded() << message;
        }
    }
    QtMessageHandler m_previous;
};

// QColor::fromRgb with a QRgb ignores its alpha byte, so the colour is always opaque.
QColor Color(Rgb rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

Rgb ToRgb(const QColor& color)
{
    // Masks off the alpha byte: 0xFF336699 becomes 0x336699, the form in which Rgb values are
    // compared.
    return color.rgb() & 0xFFFFFFu;
}

class VisualStylesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test early if the plain style cannot be applied; its palette and style name
        // then become the reference for PlainStyleInUse.
        ASSERT_TRUE(ApplyVisualStyle(PlainStyleName));
        plainPalette = QApplication::palette();
        plainStyle = QApplication::style()->name();
    }
    // The application's look outlives each test: the next one starts in the plain style again.
    void TearDown() override { ApplyVisualStyle(PlainStyleName); }

    // The same fake platform fills four roles of the window context.
    std::unique_ptr<test::TestWindow> Create()
    {
        auto window = std::make_unique<test::TestWindow>(
            dataFolder, ProgramData::Services{clock, zone, regional, platform}, [this](ProgramData& data) {
                return MainWindowContext{data,     debug,    messages, clock,    zone,
                                         regional, platform, platform, platform, platform};
            });
        window->ShowAtStart();
        return window;
    }
    // The user picks the item of that text in the style list.
    static void Pick(test::TestWindow& window, const QString& name)
    {
        QComboBox* box = window.Options().Controls().styleBox;
        // Exact, case-sensitive match: a name that differs only in letter case is not found and
        // fails the assertion.
        const int index = box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << name.toStdString();
        // setCurrentIndex does not emit activated, which Qt sends only for the user's choice, so
        // the test emits it by hand to reach the handler.
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
        // The event loop hands the new palette to every widget.
        QCoreApplication::processEvents();
    }
    // Reads the key straight from the file and returns "<missing>" when it is absent, so an
    // unwritten key can be told from an empty one.
    std::string Skin() const { return ReadIniString(settingsFile, "Settings", "Skin", "<missing>"); }
    bool PlainStyleInUse() const
    {
        // The plain look means the reference palette, the reference style and no style sheet at
        // all.
        return QApplication::palette() == plainPalette && QApplication::style()->name() == plainStyle &&
               qApp->styleSheet().isEmpty();
    }

    test::TempDir dir;
    // The trailing slash lets file names be appended directly.
    std::string dataFolder = dir.path() + "/";
    std::string settingsFile = dataFolder + "settings.ini";
    NoDebug debug;
    RecordedMessages messages;
    test::FakeClock clock{EncodeDateTime({{2024, 7, 1}, {9, 0, 0, 0}})};
    test::FakeTimeZone zone = test::EasternTime2024();
    test::FakeRegionalSettings regional;
    test::FakePlatform platform;
    // Captured in SetUp right after the plain style is applied.
    QPalette plainPalette;
    QString plainStyle;
};

TEST_F(VisualStylesTest, EveryStyleAppliesWithoutWarningsAndKeepsItsTextReadable)
{
    auto window = Create();
    // Each pair is a text role and the background it is drawn on; every pair must reach
    // MinimumTextContrast in both the active and the inactive colour group.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> textOnBackground[] = {
        {QPalette::WindowText, QPalette::Window},       {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},      {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},       {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::Link, QPalette::Base},
        {QPalette::Link, QPalette::AlternateBase},
    };
    for (const std::string& name : StyleListNames()) {
        SCOPED_TRACE(name);
        // A fresh recorder for each style, so a warning is reported under the style that caused
        // it.
        QtWarnings warnings;
        ASSERT_TRUE(ApplyVisualStyle(name));
        QCoreApplication::processEvents();
        // Painting is where a style sheet is parsed and every rule meets its widget.
        (void)window->grab();
        EXPECT_TRUE(QtWarnings::Recorded().isEmpty()) << QtWarnings::Recorded().join(u'\n').toStdString();

        const CarriedStyle* style = FindCarriedStyle(name);
        // A listed name with no carried style stands for the plain look.
        if (!style) {
            EXPECT_TRUE(PlainStyleInUse());
            continue;
        }
        // The style's base must be a key that QStyleFactory knows on this platform, compared
        // without regard to case.
        EXPECT_TRUE(QStyleFactory::keys().contains(BaseStyleKey(style->Base), Qt::CaseInsensitive));
        EXPECT_EQ(qApp->styleSheet(), CarriedStyleSheet(*style));
        const QPalette palette = QApplication::palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const auto& [text, background] : textOnBackground) {
                EXPECT_GE(ContrastRatio(ToRgb(palette.color(group, text)), ToRgb(palette.color(group, background))),
                          MinimumTextContrast)
                    << "role " << text << " on " << background;
            }
        }
        // The open window and the labels of its status bar show the style's colours.
        EXPECT_EQ(window->palette().color(QPalette::Window), Color(style->Window.Background));
        // Each status bar label is checked in its own foreground role, which must carry the
        // style's status text colour.
        for (const QLabel* panel : window->statusBar()->findChildren<QLabel*>()) {
            EXPECT_EQ(panel->palette().color(panel->foregroundRole()), Color(style->StatusBar.Text));
        }
    }
}

// A menu item that cannot be used ("Undo" with nothing to undo) must not look like one that can.
TEST_F(VisualStylesTest, ADisabledMenuItemLooksDisabledInEveryStyle)
{
    for (const std::string& name : StyleListNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ApplyVisualStyle(name));
        QCoreApplication::processEvents();
        // A new menu for each style, so it is created under the style just applied.
        QMenu menu;
        QAction* usable = menu.addAction(QStringLiteral("Undo"));
        // Both items share the same caption, so any difference in the drawn pixels comes from the
        // enabled state alone.
        QAction* unusable = menu.addAction(QStringLiteral("Undo"));
        unusable->setEnabled(false);
        const QImage drawn = menu.grab().toImage();
        // Each row is cut out of the grabbed image by its action's geometry, and the two cuts must
        // differ.
        EXPECT_NE(drawn.copy(menu.actionGeometry(usable)), drawn.copy(menu.actionGeometry(unusable)));
    }
}

TEST_F(VisualStylesTest, APickInTheListRestylesEveryOpenWindowAtOnce)
{
    auto window = Create();
    // A second top-level widget that the main window does not own, to check that the change
    // reaches the whole application.
    QDialog other;
    other.show();
    // Dereferenced without a check, so the test needs this name to be a carried style.
    const CarriedStyle& dark = *FindCarriedStyle("Windows10 Dark");

    Pick(*window, QStringLiteral("Windows10 Dark"));
    EXPECT_EQ(window->Data().Settings().Skin, "Windows10 Dark");
    EXPECT_EQ(window->Options().Controls().styleBox->currentText(), QStringLiteral("Windows10 Dark"));
    // Window and highlight colours must come from the picked style in both widgets.
    for (const QWidget* open : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&other)}) {
        EXPECT_EQ(open->palette().color(QPalette::Window), Color(dark.Window.Background));
        EXPECT_EQ(open->palette().color(QPalette::Highlight), Color(dark.Selection.Background));
    }

    // Picking the plain entry must restore the reference palette, style and empty sheet, in the
    // other dialog too.
    Pick(*window, QStringLiteral("Windows"));
    EXPECT_TRUE(PlainStyleInUse()) << "back to the platform's own look";
    EXPECT_EQ(other.palette(), plainPalette);
    EXPECT_EQ(window->Data().Settings().Skin, "Windows");
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(VisualStylesTest, TheChoiceSurvivesARestart)
{
    auto window = Create();
    // 37 entries in the list, and on the first start the plain one is selected.
    EXPECT_EQ(window->Options().Controls().styleBox->count(), 37);
    EXPECT_EQ(window->Options().Controls().styleBox->currentText(), QStringLiteral("Windows"))
        << "the first start's style";
    Pick(*window, QStringLiteral("Luna"));
    // Exit writes the Skin key, and reset destroys the window before the file is read.
    window->Exit1Click();
    window.reset();
    EXPECT_EQ(Skin(), "Luna");

    // The next process starts in the plain style and reads the choice before its window exists.
    ApplyVisualStyle(PlainStyleName);
    // The values are read from the file before Create, as in a new process, and true means the
    // start-up skin applied without error.
    EXPECT_TRUE(ApplyStartupSkin(ReadIniValues(settingsFile), messages));
    window = Create();
    EXPECT_EQ(window->palette().color(QPalette::Window), Color(FindCarriedStyle("Luna")->Window.Background));
    EXPECT_EQ(window->Options().Controls().styleBox->currentText(), QStringLiteral("Luna"));
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(VisualStylesTest, TheStoredNameDecidesTheStartingLook)
{
    // Each case gives a settings file's content, the look it must give, the error it must report,
    // the style box row and the Skin written back at exit; an empty file gives row 29 and the
    // default name.
    const struct
    {
        const char* settings;
        const char* look; // nullptr: the plain style
        const char* error;
        int selected; // the style list's selected row, -1 for none
        // What Exit writes for Skin: an empty value, a name in the wrong case or an unknown name
        // are all kept as stored.
        const char* writtenBack;
    } cases[] = {
        {"", nullptr, nullptr, 29, "Windows"},
        {"[Settings]\r\nSkin=\r\n", nullptr, nullptr, -1, ""},
        {"[Settings]\r\nSkin=Carbon\r\n", "Carbon", nullptr, 5, "Carbon"},
        // Applied whatever the letter case, but the list selects exact names only.
        {"[Settings]\r\nSkin=windows10 dark\r\n", "Windows10 Dark", nullptr, -1, "windows10 dark"},
        {"[Settings]\r\nSkin=Marble\r\n", nullptr, "Style not found: Marble", -1, "Marble"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each case starts from the plain look with no errors left over from the case before.
        ApplyVisualStyle(PlainStyleName);
        messages.errors.clear();
        dir.write("settings.ini", c.settings);

        // The return value is true exactly when no error is expected.
        EXPECT_EQ(ApplyStartupSkin(ReadIniValues(settingsFile), messages), c.error == nullptr);
        EXPECT_EQ(messages.errors, c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{});
        if (c.look) {
            EXPECT_EQ(QApplication::palette(), CarriedStylePalette(*FindCarriedStyle(c.look)));
        } else {
            EXPECT_TRUE(PlainStyleInUse());
        }
        auto window = Create();
        // A row of -1 means the box selects nothing, even though the name is kept.
        EXPECT_EQ(window->Options().Controls().styleBox->currentIndex(), c.selected);
        window->Exit1Click();
        EXPECT_EQ(Skin(), c.writtenBack) << "the stored name is kept as it was";
    }
}

TEST_F(VisualStylesTest, AFailedChangeKeepsTheStyleInUse)
{
    auto window = Create();
    Pick(*window, QStringLiteral("Carbon"));
    // The palette after picking the style, to compare against once the failed changes have run.
    const QPalette carbon = QApplication::palette();

    // An unknown name reports exactly one error and changes nothing.
    window->Options().ChangeSkin("Marble");
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Style not found: Marble")});
    window->Options().ChangeSkin("");
    EXPECT_EQ(messages.errors.size(), 1) << "an empty name is no change and no error";
    EXPECT_EQ(window->Data().Settings().Skin, "Carbon");
    EXPECT_EQ(window->Options().Controls().styleBox->currentText(), QStringLiteral("Carbon"));
    EXPECT_EQ(QApplication::palette(), carbon);
    // The style sheet also stays that of the style in use.
    EXPECT_EQ(qApp->styleSheet(), CarriedStyleSheet(*FindCarriedStyle("Carbon")));
}

} // namespace
} // namespace kelvane::ui
