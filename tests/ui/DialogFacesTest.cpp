// The about box, its credits and the update popup name the faces Windows draws them in (Segoe UI,
// Tahoma). Where the system lacks such a face (a Wine without Windows fonts, most Linux desktops) they
// are drawn in the window's own face, never in the first face the system finds, often a serif one.
#include "support/FakePlatform.h"
#include "support/FakeTickSource.h"
#include "support/Fakes.h"
#include "ui/about/Credits.h"
#include "ui/about/about_frmU.h"
#include "ui/update/NotificationForm.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace kelvane::ui {
namespace {

void ExpectNamedOrWindowFace(const QFont& font, const QString& named, const char* what)
{
    const QString drawn = QFontInfo(font).family();
    const QString window = QFontInfo(QApplication::font()).family();
    EXPECT_TRUE(drawn.compare(named, Qt::CaseInsensitive) == 0 || drawn == window)
        << what << " is drawn in " << drawn.toStdString() << ", neither " << named.toStdString() << " nor the window's "
        << window.toStdString();
}

TEST(DialogFaces, TheAboutBoxItsCreditsAndTheUpdatePopupAreDrawnInTheirFaceOrTheWindows)
{
    test::FakeWebBrowser browser;
    test::FakeBuildStamp stamp{1700000000};
    test::FakeTimeZone zone{0};
    test::FakeRegionalSettings regional;
    const TfrmAbout about({browser, stamp, zone, regional}, nullptr, std::make_unique<test::FakeTickSource>());
    const QString segoe = QStringLiteral("Segoe UI");
    ExpectNamedOrWindowFace(about.font(), segoe, "the about box");
    ExpectNamedOrWindowFace(about.CloseButton()->font(), segoe, "the about box's button");
    ExpectNamedOrWindowFace(about.ezCredits1()->CreditsFont(), QStringLiteral("Tahoma"), "the credits");
    EXPECT_EQ(about.font().pixelSize(), 12);
    EXPECT_EQ(about.ezCredits1()->CreditsFont().pixelSize(), 12);

    const std::unique_ptr<TfrmNotification> popup = TfrmNotification::ShowNotification(
        {browser, [] { return std::make_unique<test::FakeTickSource>(); }}, QStringLiteral("UPDATE AVAILABLE"),
        QStringLiteral("Kelvane 1.02 is available"), 0, std::string());
    ExpectNamedOrWindowFace(popup->lblTitle()->font(), segoe, "the popup's title");
    ExpectNamedOrWindowFace(popup->lblMessage()->font(), segoe, "the popup's message");
    ExpectNamedOrWindowFace(popup->btnClose()->font(), segoe, "the popup's close button");
    EXPECT_EQ(popup->lblTitle()->font().pixelSize(), 16);
    EXPECT_TRUE(popup->lblTitle()->font().bold());
}

} // namespace
} // namespace kelvane::ui
