/*
 * Tests for the update check: how version strings compare, how the version file's text is split
 * into lines, which HTTP answers count as a readable file, and how the check turns the answer into
 * a result and status text. CheckForUpdate is driven through a fake HTTP get, so each check is
 * first asked for and then answered by hand, and only the answer ends it. The last tests cover how
 * the update file's address is built from a site or an override, and which addresses count as web
 * addresses.
 */
#include "update/UpdateClass.h"

#include "common/TextEncoding.h"
#include "support/FakeHttpGet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using platform::HttpResponse;
using Lines = std::vector<std::string>;

TEST(CompareVersionsTest, ComparesPartByPartAsNumbers)
{
    // Each case gives the expected sign of comparing a with b; the loop also checks b against a,
    // so every case must be symmetric.
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts compare as numbers, not as text: "1.9" against "1.10" compares 9 with 10 and gives -1,
    // although '9' sorts after '1'.
    const Case cases[] = {
        // Leading zeros and missing parts do not count.
        {"1.01", "1.1", 0},
        {"1.01", "1.1.0", 0},
        {"1.01", "1.0.0.9", 1},
        {"1.01", "1.2", -1},
        {"1.01", "2", -1},
        {"1.02", "1.01", 1},
        {"1.9", "1.10", -1},
        // Empty parts are parts of value 0.
        {"1..2", "1.0.2", 0},
        {"", "0", 0},
        {"", "0.0.1", -1},
        {".", "0.0", 0},
        // A part that is not a whole number is 0, so such a version is never newer.
        {"abc", "0", 0},
        {"abc", "1.01", -1},
        {"1.x", "1.0", 0},
        {"1.2a", "1", 0},
        {" 2", "0", 0},
        {"1.2 ", "1", 0},
        {"0x10", "0", 0},
        {"1.-", "1", 0},
        // Signs.
        {"1.-1", "1", -1},
        {"1.+2", "1.2", 0},
        {"-0", "0", 0},
        {"-2", "-1", -1},
        // Parts beyond any machine integer still compare by their value.
        {"1.99999999999999999999999", "1.2", 1},
        {"1.00000000000000000000002", "1.2", 0},
        {"18446744073709551617", "18446744073709551616", 1},
        {"-18446744073709551617", "-18446744073709551616", -1},
    };
    for (const Case& c : cases) {
        // Streaming the two strings names the failing case, since the table has no other label.
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(VersionFileTest, LinesEndWithAnyOfTheThreeBreaks)
{
    struct Case
    {
        std::string text;
        Lines expected;
    };
    // A lone LF, a lone CR and a CR LF pair each end one line, and they may be mixed within one
    // text.
    const Case cases[] = {
        {"1.02\r\nhttps://a.example/d\r\nNew!", {"1.02", "https://a.example/d", "New!"}},
        {"1.02\nhttps://a.example/d\nNew!\n", {"1.02", "https://a.example/d", "New!"}},
        {"1.02\rhttps://a.example/d\rNew!\r", {"1.02", "https://a.example/d", "New!"}},
        {"1.02\r\nx\ny\r", {"1.02", "x", "y"}},
        // Only one break at the end is free: an empty last line counts.
        {"a\nb\nc\n\n", {"a", "b", "c", ""}},
        {"a\r\n\r\n", {"a", ""}},
        // LF then CR are two breaks, CR then LF one.
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\n", {""}},
        {"only", {"only"}},
    };
    for (const Case& c : cases) {
        // PrintToString shows the control characters of the failing text, which plain streaming
        // would hide.
        EXPECT_EQ(SplitLines(c.text), c.expected) << testing::PrintToString(c.text);
    }
}

TEST(VersionFileTest, OnlyAWholeAnswerWithStatus200HasLines)
{
    using Outcome = HttpResponse::Outcome;
    EXPECT_EQ(TextLinesOf({Outcome::Answered, 200, "a\r\nb"}), (Lines{"a", "b"}));
    // The three bytes before "1.02" are not part of the first line, so the version still reads as
    // "1.02".
    EXPECT_EQ(TextLinesOf({Outcome::Answered, 200,
                           "\xEF\xBB\xBF"
                           "1.02\nb"}),
              (Lines{"1.02", "b"}));
    EXPECT_EQ(TextLinesOf({Outcome::Answered, 200, ""}), Lines{});
    // A body of exactly MaxVersionFileBytes is still accepted; one byte more is refused in the
    // next table.
    EXPECT_EQ(TextLinesOf({Outcome::Answered, 200, std::string(MaxVersionFileBytes, 'a')}),
              Lines{std::string(MaxVersionFileBytes, 'a')});

    // A body that reads well is still refused when the status is not 200, when the request failed,
    // or when the body was cut off.
    const HttpResponse refused[] = {
        {Outcome::Answered, 404, "1.02\na\nb"},     {Outcome::Answered, 204, ""},
        {Outcome::Answered, 301, "1.02\na\nb"},     {Outcome::Failed, 0, ""},
        {Outcome::BodyTooLarge, 200, "1.02\na\nb"}, {Outcome::Answered, 200, std::string(MaxVersionFileBytes + 1, 'a')},
    };
    for (const HttpResponse& response : refused) {
        EXPECT_EQ(TextLinesOf(response), std::nullopt) << response.StatusCode << " " << response.Body.size();
    }
}

TEST(CheckForUpdateTest, AnnouncesOnlyANewerVersionInAThreeLineFileAndSaysWhyACheckFailed)
{
    // Status text for a check that read the file but found no newer version.
    constexpr const char* none = "No update available";
    struct Case
    {
        int status;
        std::string body;
        bool available;
        const char* said; // in the status bar, when nothing is announced
    };
    // The running version is "1.01" throughout, so "1.02" and "2" are newer while "1.1" equals it
    // and "abc" counts as 0.
    const Case cases[] = {
        {200, "1.02\r\nhttps://a.example/get\r\nVersion 1.02 is out", true, ""},
        {200, "2\nhttps://a.example/get\nVersion 2 is out\n", true, ""},
        {200, "1.01\nhttps://a.example/get\nsame", false, none},
        {200, "1.1\nhttps://a.example/get\nsame", false, none},
        {200, "1.0.0.9\nhttps://a.example/get\nolder", false, none},
        {200, "abc\nhttps://a.example/get\nnot a version", false, none},
        {200, "1.02\nhttps://a.example/get\nVersion 1.02 is out\n\n", false,
         "Update check failed: the version file does not hold three lines"},
        {200, "1.02\nhttps://a.example/get", false, "Update check failed: the version file does not hold three lines"},
        {200, "1.02\nhttps://a.example/get\nmessage\nmore", false,
         "Update check failed: the version file does not hold three lines"},
        {200, "", false, "Update check failed: the version file does not hold three lines"},
        {404, "1.02\nhttps://a.example/get\nVersion 1.02 is out", false,
         "Update check failed: the update server answered 404"},
        {500, "1.02\nhttps://a.example/get\nVersion 1.02 is out", false,
         "Update check failed: the update server answered 500"},
    };
    for (const Case& c : cases) {
        // A fresh fake per case keeps the request count and the pending answer from leaking
        // between cases.
        test::FakeHttpGet http;
        std::optional<UpdateCheckResult> result;
        CheckForUpdate(http, "https://updates.example/v.ver", "1.01",
                       [&result](const UpdateCheckResult& r) { result = r; });
        // The check must ask for exactly one file, at the given address and with the size limit,
        // before any answer exists.
        ASSERT_EQ(http.requests.size(), 1u);
        EXPECT_EQ(http.requests[0].Address, "https://updates.example/v.ver");
        EXPECT_EQ(http.requests[0].MaxBodyBytes, MaxVersionFileBytes);
        // The callback must not run until the fake answers.
        EXPECT_FALSE(result) << "the check ends only when the answer arrives";

        // Answer delivers the status and body to the pending request, which should run the
        // callback exactly once.
        http.Answer(c.status, c.body);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Available, c.available) << c.status << " " << testing::PrintToString(c.body);
        if (c.available) {
            EXPECT_EQ(result->DownloadAddress, "https://a.example/get");
            // Both available cases carry a third line starting with "Version ", so this checks
            // that the message comes from that line.
            EXPECT_EQ(result->Message.rfind("Version ", 0), 0u) << result->Message;
        } else {
            // Each case that announces nothing is checked through the status bar text, which tells
            // "no update" apart from a failed check.
            EXPECT_EQ(UpdateStatusText(*result), c.said) << c.status << " " << testing::PrintToString(c.body);
        }
    }
}

TEST(CheckForUpdateTest, AFailedOrCutOffDownloadAnnouncesNothingAndSaysSo)
{
    // Each outcome is paired with the status text it must produce, even though the body would
    // otherwise announce "1.02".
    const std::pair<HttpResponse::Outcome, const char*> cases[] = {
        {HttpResponse::Outcome::Failed, "Update check failed: no answer from the update server"},
        {HttpResponse::Outcome::BodyTooLarge, "Update check failed: the version file is larger than 64 KiB"},
    };
    for (const auto& [outcome, said] : cases) {
        test::FakeHttpGet http;
        std::optional<UpdateCheckResult> result;
        CheckForUpdate(http, "https://updates.example/v.ver", "1.01",
                       [&result](const UpdateCheckResult& r) { result = r; });
        // Status 200 and a valid three-line body announce nothing here, so the outcome alone
        // decides the result.
        http.Answer({outcome, 200, "1.02\nhttps://a.example/get\nnew"});
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->Available);
        EXPECT_EQ(UpdateStatusText(*result), said);
    }
}

TEST(UpdateAddressTest, TheVendorSiteGivesTheAddressUnlessOverridden)
{
    // The fixed path is appended to the site's address.
    EXPECT_EQ(UpdateFileAddress("https://www.quillfen.example"),
              "https://www.quillfen.example/updates/KelvaneUpdates.ver");
    // A site given with a trailing slash does not get a doubled slash.
    EXPECT_EQ(UpdateFileAddress("https://mirror.example/"), "https://mirror.example/updates/KelvaneUpdates.ver");
    // A second argument replaces the whole address, port and path included.
    EXPECT_EQ(UpdateFileAddress("https://www.quillfen.example", "https://127.0.0.1:4443/v.ver"),
              "https://127.0.0.1:4443/v.ver");
}

TEST(UpdateAddressTest, OnlyWebAddressesMayBeOpened)
{
    // The scheme is matched regardless of case, and ports and query strings are allowed.
    for (const char* address : {"https://www.quillfen.example/download", "http://a.example", "HTTPS://A.EXAMPLE/x",
                                "https://127.0.0.1:8443/kelvane.zip?x=1"}) {
        EXPECT_TRUE(IsWebAddress(address)) << address;
    }
    // Other schemes, local paths, a scheme with no host, and addresses with leading or embedded
    // whitespace are all refused.
    for (const char* address :
         {"", "file:///etc/passwd", "file://host/share/setup.exe", "C:\\Windows\\System32\\calc.exe", "/usr/bin/xterm",
          "javascript:alert(1)", "ftp://a.example/k.zip", "https:", "https://", "https:///path", "https:a.example",
          " https://a.example", "https://a.example/ -x", "https://a.example/\t", "mailto:a@b.example",
          "data:text/html,<b>x</b>", "httpsx://a.example"}) {
        EXPECT_FALSE(IsWebAddress(address)) << address;
    }
}

} // namespace
} // namespace kelvane
