/*
 * Tests the low-level INI helpers: parsing integer text, reading booleans, integers and strings
 * with a default for anything missing or badly formed, writing values in a way that creates the
 * file, and reporting a failed write with its path and cause.
 */
#include "settings/fileFunc.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(ParseIniInteger, AcceptsDecimalAndHexOnly)
{
    // Decimal text may carry one sign and must fit in an int32. Hex text needs 0x or 0X and at
    // most 32 bits, which are taken as a signed int32, so 0xFFFFFFFF is -1 while 0x100000000 is
    // rejected. Any leftover character, space or fraction rejects the whole text.
    const struct
    {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"3600", 3600},
        {"-25", -25},
        {"+7", 7},
        {"0x10", 16},
        {"0X1f", 31},
        {"0xFFFFFFFF", -1}, // all 32 bits, as the platform that wrote it meant
        {"0x", std::nullopt},
        {"0x1G", std::nullopt},
        {"0x100000000", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"true", std::nullopt},
        {"1.5", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
    }
}

// Each test gets its own temporary directory, and file is the path of settings.ini in it, which
// does not exist until something writes it.
class IniHelpers : public testing::Test
{
protected:
    test::TempDir dir;
    std::string file = dir.file("settings.ini");
};

TEST_F(IniHelpers, MissingFileOrKeyGivesTheDefault)
{
    EXPECT_EQ(ReadIniInteger(file, "Settings", "Interval", 3600), 3600);
    EXPECT_TRUE(ReadIniBool(file, "Settings", "SwitchEnabled", true));
    EXPECT_EQ(ReadIniString(file, "Settings", "Skin", "Windows"), "Windows");

    dir.write("settings.ini", "[Settings]\r\nOther=1\r\n");
    EXPECT_EQ(ReadIniInteger(file, "Settings", "Interval", 3600), 3600);
    EXPECT_EQ(ReadIniString(file, "Other", "Skin", ""), "");
}

TEST_F(IniHelpers, ValuesOfTheWrongFormGiveTheDefault)
{
    // Booleans are read as integers, so 7 is true, 0 is false and a word gives the default.
    // Integers also accept hex.
    dir.write("settings.ini", "[S]\r\nb1=true\r\nb2=7\r\nb3=0\r\ni1=0x10\r\ni2=ten\r\n");
    EXPECT_TRUE(ReadIniBool(file, "S", "b1", true)) << "a word is no integer";
    EXPECT_FALSE(ReadIniBool(file, "S", "b1", false));
    EXPECT_TRUE(ReadIniBool(file, "S", "b2", false)) << "any integer but 0 is true";
    EXPECT_FALSE(ReadIniBool(file, "S", "b3", true));
    EXPECT_EQ(ReadIniInteger(file, "S", "i1", 5), 16);
    EXPECT_EQ(ReadIniInteger(file, "S", "i2", 5), 5);
}

TEST_F(IniHelpers, WritesCreateTheFileAndReadBack)
{
    ASSERT_TRUE(WriteIniBool(file, "Settings", "LogIsOn", true).ok());
    ASSERT_TRUE(WriteIniInteger(file, "Settings", "Interval", -42).ok());
    ASSERT_TRUE(WriteIniString(file, "Settings", "Skin", "Glow").ok());
    // The first write adds the section header, and each key is appended in the order written, with
    // CRLF line ends and the boolean stored as 1.
    EXPECT_EQ(dir.read("settings.ini"), "[Settings]\r\nLogIsOn=1\r\nInterval=-42\r\nSkin=Glow\r\n");
    EXPECT_TRUE(ReadIniBool(file, "Settings", "LogIsOn", false));
    EXPECT_EQ(ReadIniInteger(file, "Settings", "Interval", 0), -42);
    EXPECT_EQ(ReadIniString(file, "Settings", "Skin", ""), "Glow");
}

TEST_F(IniHelpers, ARefusedWriteSaysWhichFileAndWhy)
{
    // blocker is a plain file, so no path beneath it can be created.
    dir.write("blocker", "");
    const std::string unreachable = dir.file("blocker/settings.ini");
    const Status status = WriteIniInteger(unreachable, "Settings", "Interval", 1);
    ASSERT_FALSE(status.ok());
    // The system's own words for the reason differ: "Not a directory" here, "No such file..." on Windows.
    EXPECT_TRUE(status.message().starts_with("Unable to write to " + unreachable + " (the file cannot be created: "))
        << status.message();
    EXPECT_TRUE(status.message().ends_with(")")) << status.message();
}

TEST_F(IniHelpers, BinaryGarbageReadsAsDefaultsAndSurvivesAWrite)
{
    // Because 37 is odd, every 256 steps of i*37 reach each byte value once, so the file holds
    // every byte value twice.
    std::string garbage;
    for (int i = 0; i < 512; ++i) {
        garbage.push_back(static_cast<char>((i * 37) & 0xFF));
    }
    dir.write("settings.ini", garbage);
    EXPECT_EQ(ReadIniInteger(file, "Settings", "Interval", 3600), 3600);
    // The write must succeed despite the garbage content, and the value must then read back.
    ASSERT_TRUE(WriteIniInteger(file, "Settings", "Interval", 60).ok());
    EXPECT_EQ(ReadIniInteger(file, "Settings", "Interval", 3600), 60);
}

} // namespace
} // namespace kelvane
