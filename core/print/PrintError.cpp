/*
 * Keeps the message both as standard text for what() and as the QString itself.
 */
#include "PrintError.h"

PrintError::PrintError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}
