/*
 * Decides whether a newer version exists. It downloads a version file of at most
 * MaxVersionFileBytes and splits it into lines. The file must have exactly three lines, and its
 * first line is compared with the program's version. Versions compare numerically part by part
 * across dots, with any number of digits. CheckForUpdate chains these steps on the HTTP answer.
 * When DownloadFailure names a reason, that reason replaces the generic failure text before the
 * callback gets the result.
 */
#include "update/UpdateClass.h"

#include "common/TextCase.h"
#include "common/TextEncoding.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

// One part of a version as a whole number of any length: its sign and its digits without leading zeros
// (no digits for zero), so that no part is too long to compare.
struct VersionNumber
{
    bool Negative = false;
    std::string_view Digits;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The sign is optional, and any part that is not all digits counts as zero. For example, "007"
// gives digits "7", "+5" gives 5, and both "-0" and "1a" give zero.
VersionNumber ParseVersionPart(std::string_view part)
{
    bool negative = false;
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty() || !std::all_of(part.begin(), part.end(), IsDigit)) {
        return {}; // not a whole number: 0
    }
    const size_t firstNonZero = part.find_first_not_of('0');
    if (firstNonZero == std::string_view::npos) {
        return {}; // -0 is 0
    }
    return {negative, part.substr(firstNonZero)};
}

// Neither argument has leading zeros, so a longer string is the larger number. Strings of equal
// length order like their digits. For example, "10" against "9" gives 1 because the sizes are 2
// and 1.
int CompareMagnitudes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Zero is never negative, so any negative value sorts below zero and the positives. With both
// negative the magnitude order flips: -3 against -10 gives 1.
int CompareNumbers(const VersionNumber& a, const VersionNumber& b)
{
    if (a.Negative != b.Negative) {
        return a.Negative ? -1 : 1;
    }
    const int magnitude = CompareMagnitudes(a.Digits, b.Digits);
    return a.Negative ? -magnitude : magnitude;
}

// Every dot splits, and empty parts count as zero: "1..2" gives 1, 0, 2, and "" gives a single
// zero. When no dot is found, substr clamps the length to the end of the string.
std::vector<VersionNumber> VersionNumbers(std::string_view version)
{
    std::vector<VersionNumber> numbers;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        numbers.push_back(ParseVersionPart(version.substr(start, dot - start)));
        if (dot == std::string_view::npos) {
            return numbers;
        }
        start = dot + 1;
    }
}

} // namespace

// A non-empty override is used as it stands. Otherwise trailing slashes are trimmed, so that
// "site/" and "site" both give "site" followed by UpdateFilePath.
std::string UpdateFileAddress(std::string_view vendorSite, std::string_view overrideAddress)
{
    if (!overrideAddress.empty()) {
        return std::string(overrideAddress);
    }
    while (vendorSite.ends_with('/')) {
        vendorSite.remove_suffix(1);
    }
    return std::string(vendorSite) + UpdateFilePath;
}

// Returns -1, 0 or 1. A missing part counts as zero, so "1.2" equals "1.2.0", and "1.10" is above
// "1.9".
int CompareVersions(std::string_view a, std::string_view b)
{
    const std::vector<VersionNumber> left = VersionNumbers(a);
    const std::vector<VersionNumber> right = VersionNumbers(b);
    const size_t length = std::max(left.size(), right.size());
    for (size_t i = 0; i < length; ++i) {
        const VersionNumber x = i < left.size() ? left[i] : VersionNumber{};
        const VersionNumber y = i < right.size() ? right[i] : VersionNumber{};
        if (const int order = CompareNumbers(x, y); order != 0) {
            return order;
        }
    }
    return 0;
}

// Only an answered status 200 within the size limit gives lines; any other response gives nullopt.
std::optional<std::vector<std::string>> TextLinesOf(const platform::HttpResponse& response)
{
    if (response.Result != platform::HttpResponse::Outcome::Answered || response.StatusCode != 200 ||
        response.Body.size() > MaxVersionFileBytes) {
        return std::nullopt;
    }
    std::string_view body = response.Body;
    // A byte-order mark belongs to the encoding, not to the first line.
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3);
    }
    return SplitLines(body);
}

// Empty when the download itself succeeded. The checks run in order: no answer, then too large,
// then the status code.
std::string DownloadFailure(const platform::HttpResponse& response)
{
    using Outcome = platform::HttpResponse::Outcome;
    if (response.Result == Outcome::Failed) {
        return "no answer from the update server";
    }
    if (response.Result == Outcome::BodyTooLarge || response.Body.size() > MaxVersionFileBytes) {
        return "the version file is larger than " + std::to_string(MaxVersionFileBytes / 1024) + " KiB";
    }
    if (response.StatusCode != 200) {
        return "the update server answered " + std::to_string(response.StatusCode);
    }
    return {};
}

UpdateCheckResult UpdateFromVersionFile(const std::optional<std::vector<std::string>>& lines,
                                        std::string_view programVersion)
{
    // No lines and a wrong line count get different failure texts; every other field keeps its
    // default.
    if (!lines || lines->size() != 3) {
        UpdateCheckResult failed;
        failed.Failure = lines ? "the version file does not hold three lines" : "the version file could not be read";
        return failed;
    }
    const std::vector<std::string>& file = *lines;
    // Available only when the program's version is strictly older than the file's first line. The
    // second and third lines go into the result as they are.
    return {CompareVersions(programVersion, file[0]) == -1, file[0], file[1], file[2], {}};
}

void CheckForUpdate(platform::HttpGet& http, const std::string& address, std::string_view programVersion,
                    std::function<void(const UpdateCheckResult&)> done)
{
    http.Get(address, MaxVersionFileBytes,
             [version = std::string(programVersion), done = std::move(done)](const platform::HttpResponse& response) {
                 UpdateCheckResult result = UpdateFromVersionFile(TextLinesOf(response), version);
                 if (std::string failure = DownloadFailure(response); !failure.empty()) {
                     result.Failure = std::move(failure);
                 }
                 done(result);
             });
}

// An empty Failure means a check that worked and found no newer version.
std::string UpdateStatusText(const UpdateCheckResult& result)
{
    return result.Failure.empty() ? "No update available" : "Update check failed: " + result.Failure;
}

bool IsWebAddress(std::string_view address)
{
    std::string_view rest;
    if (StartsWithIgnoringAsciiCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithIgnoringAsciiCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    // A host must follow; blanks and control characters have no place in an address.
    if (rest.empty() || rest.front() == '/') {
        return false;
    }
    // The whole address, scheme included, is tested as unsigned bytes, so bytes of 0x80 and above,
    // as in UTF-8 text, pass.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; });
}

} // namespace kelvane
