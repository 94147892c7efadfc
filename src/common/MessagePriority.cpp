/*
 * Offer, UserActed and Withdraw share the shown text, its weight and the acted-on flag; each
 * routine offer is remembered, shown or not, for Withdraw to fall back on.
 */
#include "common/MessagePriority.h"

namespace kelvane {

bool MessagePriority::Offer(const std::string& text, MessageWeight weight)
{
    if (weight == MessageWeight::Routine) {
        m_routine = text;
        if (m_weight == MessageWeight::Warning && !m_actedOn) {
            return false;
        }
    }
    m_shown = text;
    m_weight = weight;
    // A newly shown message of either weight starts out not yet acted on.
    m_actedOn = false;
    return true;
}

void MessagePriority::UserActed()
{
    m_actedOn = true;
}

bool MessagePriority::Withdraw(const std::string& text)
{
    if (text != m_shown || m_weight != MessageWeight::Warning) {
        return false;
    }
    m_shown = m_routine;
    m_weight = MessageWeight::Routine;
    m_actedOn = false;
    return true;
}

} // namespace kelvane
