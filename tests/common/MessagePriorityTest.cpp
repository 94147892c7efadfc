/*
 * Drives one MessagePriority through a scripted run of offers, withdrawals and user actions. After
 * every step it checks which text the panel shows, and for offers it also checks whether Offer
 * reports the text as shown. Each row's expectation rests on the state the rows before it left, so
 * a row cannot be moved or dropped on its own.
 */
#include "common/MessagePriority.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

TEST(MessagePriority, AWarningStaysUntilTheUserActsOrAnotherWarningComes)
{
    enum Act
    {
        Offer,
        UserActs,
        Withdraw,
    };
    constexpr MessageWeight routine = MessageWeight::Routine;
    constexpr MessageWeight warning = MessageWeight::Warning;
    // The text is ignored for UserActs; shown is the Shown() value expected after the step, and
    // why is the note printed on failure.
    const struct
    {
        Act act;
        const char* text;
        MessageWeight weight;
        const char* shown;
        const char* why;
    } steps[] = {
        // clang-format off
        {Offer, "Active: /s/a.scr", routine, "Active: /s/a.scr", "a routine result shows"},
        {Offer, "not running", warning, "not running", "a warning takes its place"},
        {Offer, "No update available", routine, "not running", "a routine result does not"},
        {Offer, "Active: /s/b.scr", routine, "not running", "nor does a later one"},
        {Withdraw, "Active: /s/b.scr", routine, "not running", "only a shown warning is taken back"},
        {Offer, "too low", warning, "too low", "a warning takes the place of a warning"},
        {Withdraw, "not running", routine, "too low", "a warning no longer shown is not taken back"},
        {Withdraw, "too low", routine, "Active: /s/b.scr", "taken back: the latest routine result shows"},
        {Offer, "too low", warning, "too low", "again"},
        {UserActs, "", routine, "too low", "the user acting leaves it in place"},
        {Offer, "Processing: /s/c.scr", routine, "Processing: /s/c.scr", "and lets the next routine result in"},
        {Offer, "missing", warning, "missing", "a warning"},
        {UserActs, "", routine, "missing", ""},
        {Offer, "cannot save", warning, "cannot save", "a warning after the user acted"},
        {Offer, "Active: /s/d.scr", routine, "cannot save", "needs the user to act again"},
        // clang-format on
    };
    MessagePriority panel;
    for (const auto& step : steps) {
        switch (step.act) {
        case Offer:
            // Offer is expected to return true exactly when the offered text is what shows
            // afterwards. For example, the routine "No update available" offered under the "not
            // running" warning returns false.
            EXPECT_EQ(panel.Offer(step.text, step.weight), std::string(step.shown) == step.text)
                << "whether it shows: " << step.why;
            break;
        case UserActs:
            panel.UserActed();
            break;
        case Withdraw:
            panel.Withdraw(step.text);
            break;
        }
        // Withdrawing "too low" brings back "Active: /s/b.scr", which was offered while a warning
        // was shown, so the panel keeps the latest routine text behind a warning.
        EXPECT_EQ(panel.Shown(), step.shown) << step.why;
    }
}

} // namespace
} // namespace kelvane
