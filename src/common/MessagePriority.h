#pragma once

#include <string>

namespace kelvane {

// How much a message of the status bar's message panel matters.
enum class MessageWeight
{
    Routine, // a result: "Active: …", "Processing: …", "No update available"
    Warning, // a warning or a refusal: what the user asked for did not happen, or needs doing
};

// Which message the message panel shows. The latest message shows, except that a routine result does not
// take the place of a warning the user has not acted on since it came: a warning stays until the user
// acts or another warning replaces it. A routine result held back is not lost: it shows when the warning
// is taken back.
class MessagePriority
{
public:
    // A new message; true when the panel shows it now.
    bool Offer(const std::string& text, MessageWeight weight);
    // The user did something (a key, a click): the warning shown so far may give way to routine results.
    void UserActed();
    // The text no longer holds (a refused value has been put right). When the panel shows it, the panel
    // goes back to the latest routine result; true then.
    bool Withdraw(const std::string& text);

    const std::string& Shown() const { return m_shown; }
    MessageWeight ShownWeight() const { return m_weight; }

private:
    std::string m_shown;
    MessageWeight m_weight = MessageWeight::Routine;
    bool m_actedOn = false; // the user has acted since the warning shown came
    std::string m_routine;  // the latest routine result, shown or held back
};

} // namespace kelvane
